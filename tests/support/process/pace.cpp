// The bounds of the tests' waits on a program, and the failure that says one was reached.
#include "pace.h"

#include <sstream>
#include <string>

#include "build_emulator.h"

namespace {

struct Bound {
    const char *what; // what is waited for, as a failure says it
    double seconds;   // on the machine's own build, busy
};

Bound boundOf(Awaited what)
{
    switch (what) {
    case Awaited::Window:
        return {"its window", 30.0};
    case Awaited::Frame:
        return {"a frame", 30.0};
    case Awaited::Menu:
        return {"its menu", 20.0};
    case Awaited::Foreground:
        return {"the foreground window", 20.0};
    case Awaited::End:
        return {"its end", 20.0};
    case Awaited::Run:
        return {"it to run to its end", 60.0};
    case Awaited::Ready:
        return {"it to be ready", 60.0};
    }
    return {"?", 0.0};
}

} // namespace

const Pace kThisBuildPace = {kThisBuildName, kThisBuildSlowness};

double Pace::seconds(Awaited what) const { return boundOf(what).seconds * slowness; }

std::string Pace::reached(Awaited what) const
{
    std::ostringstream text;
    text << "waited " << seconds(what) << " s for " << boundOf(what).what << " (";
    if (std::string(build) == kMachine)
        text << "the machine's own tools";
    else
        text << "build " << build << ", " << slowness << " times the machine's own build's time";
    text << ")";
    return text.str();
}
