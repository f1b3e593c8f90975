# The body of every stand-in a test puts in place of a tool or of the program, from C++ (the script
# tests' sandbox) or from a shell test (shell_test.sh); each sources it with $sandbox set. It
# records the call, then does what the test asked of this command.

name=${0##*/}
tab=$(printf '\t')
# One line a call, written at once: the name, DISPLAY, DEBIAN_FRONTEND, then each argument.
call="$name$tab${DISPLAY:-}$tab${DEBIAN_FRONTEND:-}"
for argument; do
  call="$call$tab$argument"
done
printf '%s\n' "$call" >>"$sandbox/calls.log"

# What the test asked of it, with the call's arguments; without that, nothing and status 0.
if [ -f "$sandbox/behaviour/$name" ]; then
  . "$sandbox/behaviour/$name"
fi
exit 0
