// The Windows ZIP as a user has it: unpacked into a folder, and the tables its README.txt holds.
#pragma once

#include <string>
#include <vector>

// Unpacks the ZIP into folder and gives the folder it holds, quobix-VERSION-win64; empty, with
// a test failure, when unpacking fails or gives no such folder.
std::string unpackZip(const std::string &folder);

// A row of one of README.txt's tables: a name at the start of a line, two spaces or more, then
// its text, which goes on in the lines indented below it.
struct ReadmeRow {
    std::string name;
    std::string text; // its lines joined with single spaces
};

// The rows of the table under a heading (a line underlined with dashes), up to the next heading;
// the lines of prose between them are no rows. Empty when there is no such heading.
std::vector<ReadmeRow> readmeTable(const std::string &readme, const std::string &heading);
