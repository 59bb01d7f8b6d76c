/* Preloaded into a program (LD_PRELOAD) to play a file system that keeps no
 * locks, as NFS without its lock daemon does: every flock fails with ENOLCK,
 * or with the error number KESTREL_TEST_FLOCK_ERRNO names. */
#include <errno.h>
#include <stdlib.h>

int flock(int fd, int operation);

int flock(int fd, int operation) {
    (void)fd;
    (void)operation;
    const char* chosen = getenv("KESTREL_TEST_FLOCK_ERRNO");
    errno = chosen != NULL && atoi(chosen) > 0 ? atoi(chosen) : ENOLCK;
    return -1;
}
