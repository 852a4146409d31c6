/*
 * Keeps one injected fault per kind of file call, indexed by its FileCall value and held in
 * atomics shared by whoever sets and takes them. InjectFileFault arms a slot, TakeFileFault lets
 * `after` calls through and then hands out the error once, and ClearFileFaults disarms every slot.
 */
#include "core/files/FileFaults.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>

namespace vexa {
namespace {

struct Fault {
    std::atomic<int> error{0};
    std::atomic<int> after{0};
};

std::array<Fault, 5> faults{};

Fault& faultOf(FileCall call) { return faults[static_cast<std::size_t>(call)]; }

}  // namespace

void InjectFileFault(FileCall call, int error, int after) {
    Fault& fault = faultOf(call);
    fault.after.store(after);
    fault.error.store(error);
}

void ClearFileFaults() {
    for (auto& fault : faults) {
        fault.error.store(0);
        fault.after.store(0);
    }
}

int TakeFileFault(FileCall call) {
    Fault& fault = faultOf(call);
    // A plain load first: the usual case, with nothing injected, writes nothing.
    if (fault.error.load(std::memory_order_relaxed) == 0)
        return 0;
    if (fault.after.load() > 0) {
        fault.after.fetch_sub(1);
        return 0;
    }
    // The exchange clears the slot, so an injected error is given to one call only.
    const int error = fault.error.exchange(0);
    if (error == kStopProcessFault) {
        ::raise(SIGSTOP);
        return 0;
    }
    return error;
}

}  // namespace vexa
