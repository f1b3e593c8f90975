# Sourced by the project's shell scripts and tests: fail, a bounded wait, and a virtual display
# (Xvfb) started and waited for.

# fail MESSAGE: writes "$fail_label: MESSAGE" (FAIL unless the script names itself) to standard
# error and ends the script with status 1.
fail() {
  echo "${fail_label:-FAIL}: $*" >&2
  exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND ten times a second until it succeeds; fails once
# SECONDS have passed without.
wait_for() {
  local polls=$(($1 * 10))
  shift
  until "$@"; do
    polls=$((polls - 1))
    [ "$polls" -gt 0 ] || return 1
    sleep 0.1
  done
}

# not_running PID: whether process PID has ended (or never was). One that has ended stays a zombie
# until its parent reaps it, which for an orphan is the system's first process, whenever that
# gets to it: it has ended all the same.
not_running() {
  local stat
  kill -0 "$1" 2>/dev/null || return 0
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}

# xvfb_start SCREEN NUMBER LOG [PREFIX]: starts Xvfb in the background with one screen of
# SCREEN (WIDTHxHEIGHTxDEPTH), through PREFIX (setsid, say) if given; it writes its display's
# number to the file NUMBER once it accepts connections, and its output to LOG. Sets xvfb to its pid.
# An X server resets when its last client leaves, refusing whoever connects meanwhile: one that
# programs come and go on, one after another, must not (-noreset).
xvfb_start() {
  local screen=$1 prefix=${4:-}
  xvfb_number=$2
  rm -f "$xvfb_number"
  $prefix Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$xvfb_number" </dev/null >"$3" 2>&1 &
  xvfb=$!
}

# Whether the Xvfb of xvfb_start has written its number or has ended.
xvfb_settled() {
  [ -s "$xvfb_number" ] || not_running "$xvfb"
}

# xvfb_wait SECONDS: waits for the Xvfb of xvfb_start to report its display, then sets display to
# its name (":7"). Fails with status 1 when Xvfb ended first, 2 when SECONDS passed without.
xvfb_wait() {
  wait_for "$1" xvfb_settled || true
  if [ -s "$xvfb_number" ]; then
    display=":$(tr -d '\n' <"$xvfb_number")"
    return 0
  fi
  not_running "$xvfb" && return 1
  return 2
}
