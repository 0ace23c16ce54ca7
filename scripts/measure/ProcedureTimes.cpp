// How long one function of a running program takes from entry to return, timed by the
// kernel from outside the program:
//
//   procedure_times PID BINARY OFFSET
//
// Sets a uprobe at OFFSET (the function's file offset in BINARY, as procedure_offset in
// compare.py works it out from the symbol table) and a return probe on it, for process PID
// only, through perf_event_open's uprobe event source (no tracing file system needed). Prints
// "ready", then collects the times of each entry and return until PID ends or this tool
// gets SIGINT or SIGTERM, and prints
//
//   procedure: N calls, median X us, p99 Y us
//
// A probe costs each call a trap into the kernel at entry and at return, a few microseconds
// on the same footing for every program measured. Needs root (or CAP_PERFMON and ptrace
// rights over PID). Exits 1 when the probes cannot be set.
#include <linux/perf_event.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Percentile.h"

namespace {

constexpr std::size_t kDataPages = 64;  // a ring of 256 KiB: ample for ten calls a second

volatile std::sig_atomic_t g_stop = 0;

void Stop(int) { g_stop = 1; }

int UprobeType() {
    std::ifstream file("/sys/bus/event_source/devices/uprobe/type");
    int type = -1;
    file >> type;
    return file ? type : -1;
}

// One probe's event and the ring the kernel writes its samples into.
struct Probe {
    int fd = -1;
    perf_event_mmap_page* meta = nullptr;
    std::size_t pageSize = 0;
    std::vector<std::uint64_t> times;  // monotonic nanoseconds
    std::uint64_t lost = 0;

    bool Open(int type, const std::string& binary, std::uint64_t offset, bool atReturn, pid_t pid) {
        perf_event_attr attr{};
        attr.size = sizeof attr;
        attr.type = std::uint32_t(type);
        attr.config = atReturn ? 1 : 0;  // the source's "retprobe" bit (its format: config:0)
        attr.config1 = std::uint64_t(reinterpret_cast<std::uintptr_t>(binary.c_str()));
        attr.config2 = offset;
        attr.sample_period = 1;
        attr.sample_type = PERF_SAMPLE_TIME;
        // No wake-up per sample: waking this tool is work done in the measured program's
        // thread, at every entry and return. The ring is drained every 200 ms instead.
        attr.watermark = 1;
        attr.wakeup_watermark = std::uint32_t(kDataPages * std::size_t(sysconf(_SC_PAGESIZE)) / 2);
        attr.use_clockid = 1;
        attr.clockid = CLOCK_MONOTONIC;
        fd = int(syscall(SYS_perf_event_open, &attr, pid, -1, -1, PERF_FLAG_FD_CLOEXEC));
        if (fd < 0)
            return false;
        pageSize = std::size_t(sysconf(_SC_PAGESIZE));
        void* ring = mmap(nullptr, (kDataPages + 1) * pageSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (ring == MAP_FAILED)
            return false;
        meta = static_cast<perf_event_mmap_page*>(ring);
        return true;
    }

    // Takes every record the kernel has written since the last call.
    void Drain() {
        const auto* data = reinterpret_cast<const unsigned char*>(meta) + pageSize;
        const std::uint64_t size = kDataPages * pageSize;
        const std::uint64_t head = __atomic_load_n(&meta->data_head, __ATOMIC_ACQUIRE);
        std::uint64_t tail = meta->data_tail;
        std::vector<unsigned char> record;
        while (tail < head) {
            perf_event_header header;
            for (std::size_t i = 0; i < sizeof header; ++i)
                reinterpret_cast<unsigned char*>(&header)[i] = data[(tail + i) % size];
            record.resize(header.size);
            for (std::size_t i = 0; i < header.size; ++i)
                record[i] = data[(tail + i) % size];
            if (header.type == PERF_RECORD_SAMPLE && header.size >= sizeof header + sizeof(std::uint64_t)) {
                std::uint64_t time = 0;
                std::memcpy(&time, record.data() + sizeof header, sizeof time);
                times.push_back(time);
            } else if (header.type == PERF_RECORD_LOST && header.size >= sizeof header + 2 * sizeof(std::uint64_t)) {
                std::uint64_t count = 0;
                std::memcpy(&count, record.data() + sizeof header + sizeof(std::uint64_t), sizeof count);
                lost += count;
            }
            if (header.size == 0)
                break;
            tail += header.size;
        }
        __atomic_store_n(&meta->data_tail, tail, __ATOMIC_RELEASE);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: procedure_times PID BINARY OFFSET\n");
        return 2;
    }
    const pid_t pid = pid_t(std::atoi(argv[1]));
    const std::string binary = argv[2];
    const std::uint64_t offset = std::strtoull(argv[3], nullptr, 0);
    const int type = UprobeType();
    Probe entry, exit;
    if (type < 0 || !entry.Open(type, binary, offset, false, pid) || !exit.Open(type, binary, offset, true, pid)) {
        std::fprintf(stderr, "procedure_times: cannot set the probes: %s\n", std::strerror(errno));
        return 1;
    }
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::printf("ready\n");
    std::fflush(stdout);

    pollfd fds[2] = {{entry.fd, POLLIN, 0}, {exit.fd, POLLIN, 0}};
    while (!g_stop) {
        poll(fds, 2, 200);
        entry.Drain();
        exit.Drain();
        // The events hang up when the process they watch has ended.
        if ((fds[0].revents & POLLHUP) || kill(pid, 0) != 0)
            break;
    }
    entry.Drain();
    exit.Drain();

    // One thread calls it and it does not recurse: each entry's return is the first one after it.
    std::sort(entry.times.begin(), entry.times.end());
    std::sort(exit.times.begin(), exit.times.end());
    std::vector<double> us;
    auto ret = exit.times.begin();
    for (std::size_t i = 0; i < entry.times.size(); ++i) {
        ret = std::upper_bound(ret, exit.times.end(), entry.times[i]);
        if (ret == exit.times.end())
            break;
        if (i + 1 < entry.times.size() && *ret > entry.times[i + 1])
            continue;  // its return was lost
        us.push_back(double(*ret - entry.times[i]) / 1000.0);
    }
    if (entry.lost || exit.lost)
        std::fprintf(stderr, "procedure_times: %llu samples lost\n",
                     static_cast<unsigned long long>(entry.lost + exit.lost));
    if (us.empty()) {
        std::printf("procedure: 0 calls\n");
        return 0;
    }
    std::printf("procedure: %zu calls, median %.1f us, p99 %.1f us\n", us.size(), measure::Percentile(us, 0.5),
                measure::Percentile(us, 0.99));
    return 0;
}
