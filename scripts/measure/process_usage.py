"""CPU time and memory of a running process, from /proc, for the measurement scripts."""
import os


def cpu_seconds(pid):
    """User and system time of pid so far (/proc/<pid>/stat: utime + stime)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def status_kb(pid, field):
    """A field of /proc/<pid>/status in kB, such as VmRSS or VmHWM; 0 when it has none."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0
