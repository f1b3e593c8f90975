// Unpacking the Windows ZIP and reading the tables of its README.txt.
#include "windows_zip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "process.h"
#include "wine_paths.h"

namespace {

// Strips spaces only, not tabs; a text that is empty or all spaces gives "".
std::string trimmed(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isUnderline(const std::string &line) { return !line.empty() && line.find_first_not_of('-') == std::string::npos; }

} // namespace

// Gives the package's root folder, or "" on failure. The failed expectations don't stop the test,
// so the caller has to check for "".
std::string unpackZip(const std::string &folder)
{
    ProgramStart unpacking;
    unpacking.command = {kCmakeProgram, "-E", "tar", "xf", kQuobixZip};
    unpacking.folder = folder;
    Program unpack = startProgram(unpacking);
    const bool unpacked = endsWith(unpack, 0, kMachinePace, Awaited::Run);
    EXPECT_TRUE(unpacked) << "unpacking " << kQuobixZip << ": " << programOutput(unpack);
    const std::filesystem::path root =
        std::filesystem::path(folder) / ("quobix-" + std::string(QUOBIX_VERSION) + "-win64");
    EXPECT_TRUE(std::filesystem::is_directory(root)) << "no folder " << root << " in the package";
    return unpacked && std::filesystem::is_directory(root) ? root.string() : "";
}

std::vector<ReadmeRow> readmeTable(const std::string &readme, const std::string &heading)
{
    std::vector<std::string> lines;
    std::istringstream text(readme);
    for (std::string line; std::getline(text, line);) {
        // getline leaves the '\r' of a CRLF line end, which would keep headings and underlines
        // from matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<ReadmeRow> rows;
    std::size_t at = 0;
    while (at + 1 < lines.size() && !(lines[at] == heading && isUnderline(lines[at + 1])))
        ++at;
    // Whether the row last read goes on in the next line.
    bool open = false;
    // Skips the heading and its underline. Without the heading, at stopped at the last line, so
    // this steps past the end and no rows are returned.
    for (at += 2; at < lines.size(); ++at) {
        const std::string &line = lines[at];
        // The next underlined heading ends the table.
        if (at + 1 < lines.size() && !line.empty() && isUnderline(lines[at + 1]))
            break;
        // Two spaces part the columns, so single ones stay in the name: "Left key  move left" has
        // its gap at 8 and gives "Left key" and "move left".
        const std::size_t gap = line.find("  ");
        if (!line.empty() && line[0] != ' ' && gap != std::string::npos) {
            rows.push_back({trimmed(line.substr(0, gap)), trimmed(line.substr(gap))});
            open = true;
        } else if (open && !line.empty() && line[0] == ' ') {
            // open is true only after a row was added, so back() is valid.
            rows.back().text += " " + trimmed(line);
        } else {
            open = false;
        }
    }
    return rows;
}
