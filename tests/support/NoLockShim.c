/* Preloaded into a program (LD_PRELOAD) to play a file system that keeps no
 * locks, as NFS without its lock daemon does: every flock, and every record
 * lock of fcntl (SQLite's), fails with ENOLCK, or with the error number
 * KESTREL_TEST_FLOCK_ERRNO names. Any other fcntl goes to the C library. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>

int flock(int fd, int operation);
int fcntl(int fd, int command, ...);
int fcntl64(int fd, int command, ...);

static int Refuse(void) {
    const char* chosen = getenv("KESTREL_TEST_FLOCK_ERRNO");
    errno = chosen != NULL && atoi(chosen) > 0 ? atoi(chosen) : ENOLCK;
    return -1;
}

static int IsLockCommand(int command) {
    return command == F_SETLK || command == F_SETLKW || command == F_GETLK ||
           command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK;
}

typedef int (*FcntlFunction)(int, int, ...);

/* Every fcntl argument is an int or a pointer: passed on as a pointer-sized word. */
static int Forward(const char* name, int fd, int command, void* argument) {
    const FcntlFunction next = (FcntlFunction)dlsym(RTLD_NEXT, name);
    if (next == NULL) {
        errno = ENOSYS;
        return -1;
    }
    return next(fd, command, argument);
}

int flock(int fd, int operation) {
    (void)fd;
    (void)operation;
    return Refuse();
}

static int Fcntl(const char* name, int fd, int command, va_list arguments) {
    void* argument = va_arg(arguments, void*);
    return IsLockCommand(command) ? Refuse() : Forward(name, fd, command, argument);
}

int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    const int result = Fcntl("fcntl", fd, command, arguments);
    va_end(arguments);
    return result;
}

int fcntl64(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    const int result = Fcntl("fcntl64", fd, command, arguments);
    va_end(arguments);
    return result;
}
