"""What the load scripts read of a server process from /proc."""


def resident_mb(pid):
    """The process's resident memory in MiB (NaN once it is gone)."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except FileNotFoundError:
        pass
    return float("nan")
