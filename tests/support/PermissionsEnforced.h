// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PERMISSIONSENFORCED_H
#define PERMISSIONSENFORCED_H

#include <QtGlobal>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, file permissions hold even for root, as they do for the callers who run the program.
class PermissionsEnforced
{
public:
    PermissionsEnforced()
    {
        if (geteuid() != 0) {
            active = true;
            return;
        }
        if (!capabilities(header, saved))
            return;
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        const quint32 bypass = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        reduced[0].effective &= ~bypass;
        active = syscall(SYS_capset, &header, reduced) == 0;
        dropped = active;
    }
    ~PermissionsEnforced()
    {
        if (dropped)
            syscall(SYS_capset, &header, saved);
    }
    bool active = false;

private:
    bool capabilities(__user_cap_header_struct &h, __user_cap_data_struct *data)
    {
        h.version = _LINUX_CAPABILITY_VERSION_3;
        h.pid = 0;
        return syscall(SYS_capget, &h, data) == 0;
    }
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;
};

#endif
