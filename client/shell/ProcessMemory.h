#pragma once

#include <QtGlobal>

namespace veltan::shell {

// This process's memory as the kernel reports it, for start-up reports and benchmarks; -1 where
// /proc cannot be read.
qint64 residentKib();     // VmRSS of /proc/self/status
qint64 proportionalKib(); // Pss of /proc/self/smaps_rollup
// Pss_Dirty of the same: the part the process wrote itself, as opposed to library and program
// pages it only read, which other processes share and the kernel can drop at any time.
qint64 proportionalDirtyKib();

} // namespace veltan::shell
