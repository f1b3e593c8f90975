// Temporary files and folders under the one rule: in TMPDIR when it is set, else in /tmp.
#include "temporary.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

// Asks temporaryFolder() for the folder at each creation, then lets mkstemp or mkdtemp fill in the
// X's of the pattern and create the entry under a unique name. The path left in the handle is the
// whole record of ownership, and the destructor deletes what it names. An empty path in a
// TemporaryFile owns nothing, so a move has to empty its source.
std::string patternFor(const std::string &stem) { return temporaryFolder() + "/" + stem + "-XXXXXX"; }

void removeFile(const std::string &path)
{
    if (!path.empty())
        std::remove(path.c_str());
}

} // namespace

std::string temporaryFolder()
{
    // The standard library's rule on POSIX: TMPDIR when set, else /tmp.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    // An error, as when TMPDIR names no existing folder, gives /tmp too.
    return error ? "/tmp" : folder.string();
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TemporaryFile::TemporaryFile(const std::string &stem)
{
    std::string pattern = patternFor(stem);
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) {
        // Only the name is kept, so the descriptor mkstemp opened must not stay open.
        close(fd);
        path_ = pattern;
    }
}

TemporaryFile::~TemporaryFile() { removeFile(path_); }

TemporaryFile::TemporaryFile(TemporaryFile &&other) noexcept
    : path_(std::exchange(other.path_, std::string()))
{
}

TemporaryFile &TemporaryFile::operator=(TemporaryFile &&other) noexcept
{
    if (this != &other) {
        // The file held so far goes first, as its path is about to be overwritten.
        removeFile(path_);
        path_ = std::exchange(other.path_, std::string());
    }
    return *this;
}

ScratchFolder::ScratchFolder(const std::string &stem)
{
    std::string pattern = patternFor(stem);
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // With an error_code a failed removal is reported there, not thrown out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}
