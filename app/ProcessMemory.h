#pragma once

// Resident memory of this process (VmRSS of /proc/self/status) in KiB, or -1
// where it cannot be read (no /proc: not Linux). Used by the start-up probe
// and the benchmarks, which print it next to their timings.
long residentKilobytes();
