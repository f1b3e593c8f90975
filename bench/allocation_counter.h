// Counts every heap allocation in the process (malloc, calloc, realloc and so operator new),
// whoever makes it: the program's code, the GL driver or the C++ runtime.
#pragma once

long heapAllocations();
