#!/usr/bin/env python3
# Writes the calls of an apitrace trace to a file, one a line: flags, name, result, then the
# arguments, every number exact (apitrace's own dump rounds floats to 7 digits; its pickle keeps them whole).
# Usage: trace_calls.py APITRACE TRACE OUTPUT
import pickle
import subprocess
import sys


class Unpickler(pickle.Unpickler):
    # apitrace pickles pointers as the Pointer class of its sample reader, an int; an int will do.
    def find_class(self, module, name):
        return int


def words(value):
    """The argument as words without spaces: lists flattened, floats as Python writes them back."""
    if isinstance(value, (list, tuple)):
        return [word for item in value for word in words(item)]
    if isinstance(value, float):
        return [repr(value)]
    if isinstance(value, bool):
        return [str(int(value))]
    if isinstance(value, int):
        return [str(value)]
    if isinstance(value, bytes):
        return ["blob:" + value.hex()]
    if value is None:
        return ["null"]
    return ["text:" + str(value).replace(" ", "_").replace("\n", "_")]


def main(apitrace, trace, output):
    pickled = subprocess.Popen([apitrace, "pickle", trace], stdout=subprocess.PIPE)
    unpickler = Unpickler(pickled.stdout)
    with open(output, "w") as out:
        while True:
            try:
                number, name, arguments, result, flags = unpickler.load()
            except EOFError:
                break
            fields = [str(flags), name, ",".join(words(result))]
            fields += [word for _, value in arguments for word in words(value)]
            out.write(" ".join(fields) + "\n")
    return pickled.wait()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
