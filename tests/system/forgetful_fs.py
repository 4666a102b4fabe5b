#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A disk that can lose its power: a FUSE passthrough of a backing folder that remembers what each file held at its
last fsync or fdatasync, so that a test can cut the power and see what a program had really put on the disk.

    forgetful_fs.py [--sync-delay SECONDS] [--write-delay SECONDS] BACKING MOUNTPOINT

Runs in the foreground until MOUNTPOINT is unmounted (or on SIGTERM/SIGINT, which unmount it). Every operation goes
straight through to BACKING.

SIGUSR1 cuts the power: every file written to or truncated since its last fsync/fdatasync gets back what it held
then, and a file made since the mount and never synced is left empty. Files not changed through the mount keep what
they hold. Folder operations (creating, renaming, removing files and folders) stay as done, whether or not the folder
was synced: the layer tests what a program syncs of its files' contents, not a file system's journal. From the cut on
every operation fails with EIO, the mount goes away and the process ends, so BACKING holds what the disk would hold
after the power came back, and a fresh mount of it is what the next start sees.

--sync-delay makes each fsync, fdatasync and folder sync take that long, as on a slow or busy disk (USB sticks, SD
cards); --write-delay each write. Only the operation that waits is held: others on the disk go on meanwhile.
A sync makes durable what the file held as the sync began, as a disk does with writes that race a sync.
"""
import argparse
import errno
import os
import signal
import subprocess
import sys
import threading
import time

from fusepy import FUSE, FuseOSError, Operations


class ForgetfulFs(Operations):
    use_ns = True

    def __init__(self, backing, mountpoint, sync_delay, write_delay):
        self.backing = os.path.realpath(backing)
        self.mountpoint = mountpoint
        self.sync_delay = sync_delay
        self.write_delay = write_delay
        self.guard = threading.Lock()
        self.powered = True
        # For each file (device, inode) changed since its last sync: what it held then. Writes to it count up its
        # version, so that a slow sync knows whether the file changed while it waited.
        self.synced = {}
        self.version = {}

    def __call__(self, op, *args):
        self.check_power()
        return getattr(self, op)(*args)

    def full(self, path):
        return os.path.join(self.backing, path.lstrip("/"))

    def check_power(self):
        if not self.powered:
            raise FuseOSError(errno.EIO)

    @staticmethod
    def key(st):
        return st.st_dev, st.st_ino

    @staticmethod
    def contents(fd):
        # The handle may be write-only: read through a handle of our own on the same file.
        with open(f"/proc/self/fd/{fd}", "rb") as file:
            return file.read()

    def changing(self, fd):
        """Called, holding the guard, before a change to the open file fd: keeps what it held at its last sync."""
        key = self.key(os.fstat(fd))
        if key not in self.synced:
            self.synced[key] = self.contents(fd)
        self.version[key] = self.version.get(key, 0) + 1

    # What the backing folder holds, passed through.

    def getattr(self, path, fi=None):
        st = os.fstat(fi.fh) if fi else os.lstat(self.full(path))
        attributes = {key: getattr(st, key) for key in
                      ("st_mode", "st_nlink", "st_uid", "st_gid", "st_size", "st_blocks", "st_blksize", "st_rdev")}
        attributes.update(st_atime=st.st_atime_ns, st_mtime=st.st_mtime_ns, st_ctime=st.st_ctime_ns)
        return attributes

    def access(self, path, mode):
        if not os.access(self.full(path), mode):
            raise FuseOSError(errno.EACCES)

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self.full(path))

    def readlink(self, path):
        return os.readlink(self.full(path))

    def statfs(self, path):
        st = os.statvfs(self.full(path))
        return {key: getattr(st, key) for key in ("f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree",
                                                   "f_files", "f_flag", "f_frsize", "f_namemax")}

    def read(self, path, size, offset, fi):
        return os.pread(fi.fh, size, offset)

    def chmod(self, path, mode):
        os.chmod(self.full(path), mode)

    def chown(self, path, uid, gid):
        os.lchown(self.full(path), uid, gid)

    def utimens(self, path, times=None):
        if times is None:
            os.utime(self.full(path), follow_symlinks=False)
        else:
            os.utime(self.full(path), ns=times, follow_symlinks=False)

    # Folder operations: done at once and kept by a cut.

    def mkdir(self, path, mode):
        with self.guard:
            self.check_power()
            os.mkdir(self.full(path), mode)

    def rmdir(self, path):
        with self.guard:
            self.check_power()
            os.rmdir(self.full(path))

    def mknod(self, path, mode, dev):
        with self.guard:
            self.check_power()
            os.mknod(self.full(path), mode, dev)

    def symlink(self, target, source):
        with self.guard:
            self.check_power()
            os.symlink(source, self.full(target))

    def link(self, target, source):
        with self.guard:
            self.check_power()
            os.link(self.full(source), self.full(target))

    def unlink(self, path):
        with self.guard:
            self.check_power()
            st = os.lstat(self.full(path))
            os.unlink(self.full(path))
            # Its inode may be given to a new file.
            if st.st_nlink == 1:
                self.synced.pop(self.key(st), None)
                self.version.pop(self.key(st), None)

    def rename(self, old, new):
        with self.guard:
            self.check_power()
            try:
                replaced = os.lstat(self.full(new))
            except FileNotFoundError:
                replaced = None
            os.rename(self.full(old), self.full(new))
            if replaced is not None and replaced.st_nlink == 1 and not os.path.samestat(replaced, os.lstat(self.full(new))):
                self.synced.pop(self.key(replaced), None)
                self.version.pop(self.key(replaced), None)

    def fsyncdir(self, path, datasync, fh):
        time.sleep(self.sync_delay)
        self.check_power()

    # File contents: forgotten by a cut unless synced.

    def open(self, path, fi):
        with self.guard:
            self.check_power()
            fd = os.open(self.full(path), fi.flags & ~os.O_TRUNC)
            if fi.flags & os.O_TRUNC:
                self.changing(fd)
                os.ftruncate(fd, 0)
            fi.fh = fd
        return 0

    def create(self, path, mode, fi):
        with self.guard:
            self.check_power()
            fd = os.open(self.full(path), fi.flags | os.O_CREAT | os.O_EXCL, mode)
            key = self.key(os.fstat(fd))
            self.synced[key] = b""
            self.version[key] = self.version.get(key, 0) + 1
            fi.fh = fd
        return 0

    def write(self, path, data, offset, fi):
        time.sleep(self.write_delay)
        with self.guard:
            self.check_power()
            self.changing(fi.fh)
            return os.pwrite(fi.fh, data, offset)

    def truncate(self, path, length, fi=None):
        with self.guard:
            self.check_power()
            fd = fi.fh if fi else os.open(self.full(path), os.O_WRONLY)
            try:
                self.changing(fd)
                os.ftruncate(fd, length)
            finally:
                if not fi:
                    os.close(fd)

    def release(self, path, fi):
        os.close(fi.fh)

    def fsync(self, path, datasync, fi):
        with self.guard:
            self.check_power()
            key = self.key(os.fstat(fi.fh))
            version = self.version.get(key)
            held = self.contents(fi.fh) if key in self.synced else None
        time.sleep(self.sync_delay)
        with self.guard:
            self.check_power()
            # A file unchanged since the sync began is durable as it is; one changed meanwhile, as it was then.
            if held is None:
                return
            if self.version.get(key) == version:
                self.synced.pop(key, None)
            else:
                self.synced[key] = held

    def init(self, path):
        print(f"forgetful_fs: {self.backing} mounted on {self.mountpoint}", file=sys.stderr, flush=True)

    def cut(self):
        """The power cut: every changed file back to what it held at its last sync; nothing more gets through."""
        with self.guard:
            self.powered = False
            rolled = []
            for folder, _, names in os.walk(self.backing):
                for name in names:
                    path = os.path.join(folder, name)
                    st = os.lstat(path)
                    held = self.synced.get(self.key(st))
                    if held is None or not os.path.isfile(path) or os.path.islink(path):
                        continue
                    with open(path, "r+b") as file:
                        file.write(held)
                        file.truncate(len(held))
                    rolled.append(f"{os.path.relpath(path, self.backing)} {st.st_size} -> {len(held)} bytes")
        print("forgetful_fs: power cut", *rolled, sep="\n  ", file=sys.stderr, flush=True)
        subprocess.run(["fusermount", "-u", "-z", self.mountpoint], check=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sync-delay", type=float, default=0.0, metavar="SECONDS")
    parser.add_argument("--write-delay", type=float, default=0.0, metavar="SECONDS")
    parser.add_argument("backing")
    parser.add_argument("mountpoint")
    arguments = parser.parse_args()
    fs = ForgetfulFs(arguments.backing, os.path.realpath(arguments.mountpoint), arguments.sync_delay,
                     arguments.write_delay)
    # libfuse's threads run no Python signal handlers: SIGUSR1, blocked in every thread, is taken by a thread of its own.
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1})

    def wait_for_cut():
        signal.sigwait({signal.SIGUSR1})
        fs.cut()

    threading.Thread(target=wait_for_cut, daemon=True).start()
    FUSE(fs, fs.mountpoint, foreground=True, raw_fi=True, fsname="forgetful")


if __name__ == "__main__":
    main()
