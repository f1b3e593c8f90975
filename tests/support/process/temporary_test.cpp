// The one rule for the tests' temporary files and folders: in TMPDIR when it is set, and gone with
// their handles.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "process.h"
#include "temporary.h"

namespace {

namespace fs = std::filesystem;

// Sets TMPDIR (unsets it for nullptr) while it lives, and puts back what was there.
class TmpdirAs {
public:
    explicit TmpdirAs(const char *folder)
    {
        if (const char *old = getenv("TMPDIR"))
            old_ = std::make_unique<std::string>(old);
        set(folder);
    }
    ~TmpdirAs() { set(old_ ? old_->c_str() : nullptr); }

private:
    static void set(const char *folder)
    {
        if (folder != nullptr)
            setenv("TMPDIR", folder, 1);
        else
            unsetenv("TMPDIR");
    }
    std::unique_ptr<std::string> old_;
};

// Each kind of temporary thing a test makes, made under TMPDIR; the path it has while it lives.
struct TemporaryKind {
    const char *name;
    std::function<void(const std::function<void(const std::string &)> &)> makeAndLook;
};

const TemporaryKind kKinds[] = {
    {"file",
     [](const auto &look) {
         const TemporaryFile file("kind");
         look(file.path());
     }},
    {"folder",
     [](const auto &look) {
         const ScratchFolder folder("kind");
         std::ofstream(folder.file("inside")) << "x";
         look(folder.path());
     }},
    {"program output",
     [](const auto &look) {
         Program program = startProgram("sh", {"-c", "echo out"}, "");
         waitForExit(program, kMachinePace.seconds(Awaited::Run));
         look(program.outputPath());
     }},
};

TEST(Temporary, EachKindGoesInTmpdirAndIsRemovedWithItsHandle)
{
    const ScratchFolder outer("outer");
    const TmpdirAs tmpdir(outer.path().c_str());
    EXPECT_EQ(temporaryFolder(), outer.path());
    for (const TemporaryKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::string seen;
        kind.makeAndLook([&](const std::string &path) {
            seen = path;
            EXPECT_TRUE(fs::exists(path));
        });
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(fs::path(seen).parent_path(), fs::path(outer.path()));
        EXPECT_FALSE(fs::exists(seen)) << "left behind";
    }
    EXPECT_TRUE(fs::is_empty(outer.path()));
}

TEST(Temporary, WithoutTmpdirTheSystemsFolder)
{
    const TmpdirAs none(nullptr);
    EXPECT_EQ(temporaryFolder(), "/tmp");
    const TemporaryFile file("system");
    EXPECT_EQ(fs::path(file.path()).parent_path(), fs::path("/tmp"));
}

} // namespace
