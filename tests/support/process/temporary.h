// Files and folders a test makes for itself, all in the one temporary folder (TMPDIR, else /tmp),
// each removed, with everything in it, when its handle goes.
#pragma once

#include <string>

// The folder every temporary file and folder of the tests goes in: TMPDIR when it is set.
std::string temporaryFolder();

// The whole of a file, empty when there is none.
std::string readFile(const std::string &path);

// A file of the test's own, removed with its handle.
class TemporaryFile {
public:
    TemporaryFile() = default;
    // Creates <temporary folder>/<stem>-XXXXXX; path() is empty when it could not.
    explicit TemporaryFile(const std::string &stem);
    ~TemporaryFile();
    TemporaryFile(TemporaryFile &&other) noexcept;
    TemporaryFile &operator=(TemporaryFile &&other) noexcept;
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// A fresh folder of the test's own, removed with everything in it when the object goes.
class ScratchFolder {
public:
    // Creates <temporary folder>/<stem>-XXXXXX; throws when it cannot.
    explicit ScratchFolder(const std::string &stem = "quobix-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
