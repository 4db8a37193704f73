// Preloaded into a child process: write, pwrite, rename, renameat, fsync,
// unlink and unlinkat go through here, and the CV_CRASH_AT-th call whose
// file's path (a name given with a folder's descriptor: with that folder's
// path) contains CV_CRASH_MATCH raises SIGKILL before it reaches the
// host (a match ending in "$" must end the path: "data/database$" is the
// folder itself). Nothing else is counted; without both variables every
// call passes straight on.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long g_matching;

static int PathMatches(const char* path) {
  const char* match = getenv("CV_CRASH_MATCH");
  size_t length, pathLength;
  if (!match || !*match || !path) return 0;
  length = strlen(match);
  if (match[length - 1] != '$') return strstr(path, match) != NULL;
  pathLength = strlen(path);
  return pathLength >= length - 1 && strncmp(path + pathLength - (length - 1), match, length - 1) == 0;
}

static int FileMatches(int fd) {
  char link[64], path[4096];
  ssize_t n;
  if (!getenv("CV_CRASH_MATCH")) return 0;
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  return PathMatches(path);
}

// A name taken from a folder's descriptor, matched with that folder's path.
static int AtMatches(int dir, const char* path) {
  char link[64], full[4096];
  ssize_t n;
  if (!path || path[0] == '/' || dir == AT_FDCWD) return PathMatches(path);
  if (!getenv("CV_CRASH_MATCH")) return 0;
  snprintf(link, sizeof link, "/proc/self/fd/%d", dir);
  n = readlink(link, full, sizeof full - 1);
  if (n <= 0) return PathMatches(path);
  full[n] = '\0';
  snprintf(full + n, sizeof full - (size_t)n, "/%s", path);
  return PathMatches(full);
}

// One more matching call; the chosen one ends the process on the spot.
static void Count(void) {
  const char* at = getenv("CV_CRASH_AT");
  if (!at || !*at) return;
  if (__atomic_add_fetch(&g_matching, 1, __ATOMIC_SEQ_CST) == atol(at)) kill(getpid(), SIGKILL);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  static ssize_t (*next)(int, const void*, size_t);
  if (!next) next = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (FileMatches(fd)) Count();
  return next(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static ssize_t (*next)(int, const void*, size_t, off_t);
  if (!next) next = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  if (FileMatches(fd)) Count();
  return next(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
  static ssize_t (*next)(int, const void*, size_t, off64_t);
  if (!next) next = (ssize_t(*)(int, const void*, size_t, off64_t))dlsym(RTLD_NEXT, "pwrite64");
  if (FileMatches(fd)) Count();
  return next(fd, buffer, count, offset);
}

int rename(const char* from, const char* to) {
  static int (*next)(const char*, const char*);
  if (!next) next = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  if (PathMatches(from) || PathMatches(to)) Count();
  return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static int (*next)(int, const char*, int, const char*);
  if (!next) next = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
  if (AtMatches(fromDir, from) || AtMatches(toDir, to)) Count();
  return next(fromDir, from, toDir, to);
}

int fsync(int fd) {
  static int (*next)(int);
  if (!next) next = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  if (FileMatches(fd)) Count();
  return next(fd);
}

int unlink(const char* path) {
  static int (*next)(const char*);
  if (!next) next = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
  if (PathMatches(path)) Count();
  return next(path);
}

int unlinkat(int dir, const char* path, int flags) {
  static int (*next)(int, const char*, int);
  if (!next) next = (int (*)(int, const char*, int))dlsym(RTLD_NEXT, "unlinkat");
  if (AtMatches(dir, path)) Count();
  return next(dir, path, flags);
}
