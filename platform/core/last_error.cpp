#include "platform/core/last_error.h"

#include <cerrno>

#include "platform/core/process_reset.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD code) { t_lastError = code; }

DWORD ErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EFBIG:  // a write past the longest file allowed
      return ERROR_FILE_TOO_LARGE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EIO:
      return ERROR_WRITE_FAULT;
    case EBADMSG:  // a save's commit record that is not followed
      return ERROR_INVALID_DATA;
    case ENODATA:  // a save's commit record that cannot be read
      return ERROR_READ_FAULT;
    case EXDEV:  // a link out of the game folder, not followed by a write
      return ERROR_SYMLINK_CLASS_DISABLED;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

namespace {
const ProcessResetPart kResetLastError(RESET_CORE, [] { t_lastError = 0; });
}  // namespace
