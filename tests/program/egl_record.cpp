// The recorder's file of the test program's ES quobix runs, and its records read back.
#include "egl_record.h"

#include <sstream>

#include "polling.h"
#include "build_under_test.h"
#include "temporary.h"

namespace {

// One file for every quobix the test program starts: each record names its window, and a later
// program's window (X may hand out a closed window's number again) comes after.
const TemporaryFile &recordFile()
{
    static const TemporaryFile file("quobix-egl-record");
    return file;
}

EglRecord readRecord(Window window)
{
    EglRecord record;
    std::istringstream lines(readFile(recordFile().path()));
    std::string kind;
    unsigned long recorded = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        if (!(words >> kind >> recorded) || recorded != window)
            continue;
        if (kind == "config" && record.complete)
            record = EglRecord(); // the surface of a later window of that number
        int attribute = 0, value = 0;
        if (kind == "version") {
            std::getline(words >> std::ws, record.glVersion);
            record.complete = true;
        } else if (words >> attribute >> value) {
            std::map<int, int> *fields = kind == "config" ? &record.config
                                         : kind == "surface" ? &record.surface
                                         : kind == "context" ? &record.context
                                                             : nullptr;
            if (fields != nullptr)
                (*fields)[attribute] = value;
        }
    }
    return record;
}

} // namespace

std::vector<std::string> eglRecordSettings()
{
    return {"LD_PRELOAD=" + kEglRecorderPath, "QUOBIX_EGL_RECORD=" + recordFile().path()};
}

EglRecord eglRecordOf(Window window, double seconds)
{
    EglRecord record;
    waitUntil(seconds, kPollSeconds, [&] {
        record = readRecord(window);
        return record.complete;
    });
    return record;
}
