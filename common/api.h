#ifndef COMMON_API_H
#define COMMON_API_H

// Everything the host library offers to plugins carries TARVEX_API. Plugins
// are compiled with hidden visibility, so without the mark their references
// to host classes and functions would be bound as hidden and fail to link.
#define TARVEX_API __attribute__((visibility("default")))

#endif
