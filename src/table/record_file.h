#pragma once
// What a file must look like before it is opened as a table file.
#include <string>

// Why the file at path is no data or index file of this system, in Dutch
// ("is een map", "bestand is leeg", ...); empty when its header fits one.
// Only a regular file will do: a FIFO, a device or a directory is refused
// without being opened for reading (a FIFO would wait for a writer). The
// file's size must agree with its header: the free records it counts must
// be in the file, and a file whose size is mostly holes (a sparse file) is
// refused before anyone copies or reads it whole.
std::string NotARecordFile(const std::string& path);
