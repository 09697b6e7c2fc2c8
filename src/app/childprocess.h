#pragma once

#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>

namespace pelmo {

// Runs in a child between fork and exec, so that the child never outlives Pelmo: the kernel
// kills it when Pelmo dies, even by SIGKILL or a lost display. Only async-signal-safe calls.
inline void dieWithParent(pid_t parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Pelmo may have died before the line above took effect.
    if (::getppid() != parent) ::_exit(127);
}

}  // namespace pelmo
