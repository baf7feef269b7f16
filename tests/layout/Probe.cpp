// Compiled with one library's usage requirements and one header of the tree: whether it compiles tells
// whether that library may see that header.
#include PROBE_HEADER
