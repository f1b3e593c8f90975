// The main that the Windows entry calls in the Wine tests: it writes what it received to
// probe-output.txt in the working directory, one line per fact, strings in hexadecimal.
#include <cstdio>

namespace {

void writeHex(std::FILE *out, const char *label, const char *text)
{
    std::fprintf(out, "%s ", label);
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c != 0; ++c)
        std::fprintf(out, "%02x", *c);
    std::fprintf(out, "\n");
}

} // namespace

int main(int argc, char **argv)
{
    std::FILE *out = std::fopen("probe-output.txt", "wb");
    if (out == nullptr)
        return 99;
    std::fprintf(out, "argc %d\n", argc);
    writeHex(out, "argv0", argv[0]);
    if (argc > 1)
        writeHex(out, "argv1", argv[1]);
    std::fprintf(out, "terminated %s\n", argv[argc] == nullptr ? "yes" : "no");
    std::fclose(out);
    return 7;
}
