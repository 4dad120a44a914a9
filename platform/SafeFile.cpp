/*
 * Writes a file through a hidden temporary file beside it, so the target is replaced only by a
 * complete copy, and turns errno values into Polish causes. open() checks mayWriteOver, creates
 * the temporary file with mkstemp and gives it its final mode. writeData collects bytes in FBuffer
 * and writes them out whenever kBufferSize is reached, and commit() flushes, optionally fsyncs,
 * closes and renames. fail() keeps only the first errno, so errorText names the step that started
 * the failure. cancel(), called by open() and the destructor, closes and unlinks whatever is left.
 */
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr qsizetype kBufferSize = 256 * 1024;

bool inGroup(gid_t gid)
{
    // Membership by the effective group or any supplementary group, as the kernel checks access.
    if (gid == ::getegid())
        return true;
    // getgroups(0, nullptr) only returns the count; only the m entries the second call actually
    // filled are searched.
    const int n = ::getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    const int m = ::getgroups(n, groups.data());
    return m > 0 && std::find(groups.begin(), groups.begin() + m, gid) != groups.begin() + m;
}

// The write bit of the one class the process falls into, as the kernel picks it.
bool modeLetsWrite(const struct stat &st)
{
    // The classes exclude each other: an owner without the owner write bit is refused even when
    // group or others may write.
    if (st.st_uid == ::geteuid())
        return st.st_mode & S_IWUSR;
    if (inGroup(st.st_gid))
        return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}
} // namespace

bool mayWriteOver(const QString &path)
{
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return true; // nothing there yet (or nothing to tell): the write itself will say
    // faccessat with AT_EACCESS asks the kernel with the effective ids, ACLs included; for root
    // that check always passes, so root gets the mode bits instead.
    if (::geteuid() != 0)
        return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
    return modeLetsWrite(st);
}

QString writeErrorCause(int errnum)
{
    switch (errnum) {
    case ENOSPC: return QStringLiteral("brak wolnego miejsca na dysku");
    case EFBIG: return QStringLiteral("plik przekroczył największy dozwolony rozmiar");
    case EDQUOT: return QStringLiteral("przekroczony przydział miejsca na dysku");
    case EACCES:
    case EPERM: return QStringLiteral("brak uprawnień do zapisu w tym miejscu");
    case EROFS: return QStringLiteral("nośnik jest tylko do odczytu");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("folder nie istnieje");
    case EISDIR: return QStringLiteral("pod tą nazwą jest folder");
    case EIO: return QStringLiteral("błąd odczytu lub zapisu nośnika");
    case ENAMETOOLONG: return QStringLiteral("nazwa pliku jest za długa");
    case EMFILE:
    case ENFILE: return QStringLiteral("otwarto zbyt wiele plików");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("plik jest zajęty");
    case EXDEV: return QStringLiteral("nie można przenieść pliku między nośnikami");
    default: return QStringLiteral("błąd zapisu nr %1").arg(errnum);
    }
}

SafeFile::SafeFile(const QString &target, bool syncToDisk) : FTarget(target), FSync(syncToDisk) {}

SafeFile::~SafeFile()
{
    cancel();
}

QString SafeFile::errorText() const
{
    if (!FErrno)
        return {};
    return QStringLiteral("Nie można zapisać pliku %1: %2.")
        .arg(QDir::toNativeSeparators(QFileInfo(FTarget).absoluteFilePath()),
             FReadOnlyTarget ? QStringLiteral("plik jest tylko do odczytu") : writeErrorCause(FErrno));
}

QString SafeFile::tempFileName() const
{
    return QFile::decodeName(FTempName);
}

void SafeFile::fail(int errnum)
{
    // A failed write followed by a failed close still reports the write's errno; an errnum of 0 is
    // stored as EIO so a failure never reads as success.
    if (!FErrno)
        FErrno = errnum ? errnum : EIO;
}

bool SafeFile::open()
{
    cancel();
    FErrno = 0;
    FReadOnlyTarget = false;
    const QFileInfo info(FTarget);
    // Checked first because the later rename needs only the folder to be writable and would
    // replace a read-only file.
    if (!mayWriteOver(info.absoluteFilePath())) {
        FReadOnlyTarget = true;
        fail(EACCES);
        return false;
    }
    // mkstemp fills in the six X's, e.g. "/dir/.data.txt.a1B2c3": same folder as the target, so
    // the rename stays within one file system.
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                        + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        fail(errno);
        return false;
    }
    FDescriptor = fd;
    FTempName = name;
    struct stat st;
    mode_t mode = mode_t(FMode);
    // setNewFileMode leaves FModeSet false, so an existing target's mode still wins and FMode
    // applies only to a new file.
    if (!FModeSet) {
        if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            // The umask can only be read by setting it, so it is set to 0 and put straight back.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
    }
    // mkstemp creates the file readable by its owner only; the final mode is set now so the
    // renamed file already has it.
    if (::fchmod(fd, mode) != 0) {
        fail(errno);
        cancel();
        return false;
    }
    FBuffer.reserve(kBufferSize);
    // Unbuffered: QIODevice keeps no buffer of its own, so FBuffer is the only one and flushBuffer
    // empties it.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SafeFile::writeData(const char *data, qint64 len)
{
    if (FDescriptor < 0 || FErrno)
        return -1;
    FBuffer.append(data, qsizetype(len));
    // Smaller writes stay in memory until the buffer reaches 256 KiB, or until commit or
    // flushBuffered.
    if (FBuffer.size() >= kBufferSize && !flushBuffer())
        return -1;
    return len;
}

bool SafeFile::flushBuffer()
{
    const char *p = FBuffer.constData();
    qsizetype left = FBuffer.size();
    while (left > 0) {
        const ssize_t n = ::write(FDescriptor, p, size_t(left));
        // A write interrupted by a signal is retried; a partial write advances p and writes the
        // rest.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return false;
        }
        p += n;
        left -= n;
    }
    FBuffer.clear();
    return true;
}

bool SafeFile::commit()
{
    if (FDescriptor < 0) {
        fail(EBADF);
        return false;
    }
    // After an earlier failure nothing more is written, but the descriptor is still closed and the
    // temporary file removed below.
    bool ok = !FErrno && flushBuffer();
    if (ok && FSync && ::fsync(FDescriptor) != 0) {
        fail(errno);
        ok = false;
    }
    // close can report a late error such as a full disk or quota even after every write succeeded.
    if (::close(FDescriptor) != 0 && ok) {
        fail(errno);
        ok = false;
    }
    FDescriptor = -1;
    QIODevice::close();
    // rename replaces the target in one step; when it fails the old target is still in place.
    if (ok && ::rename(FTempName.constData(), QFile::encodeName(QFileInfo(FTarget).absoluteFilePath()).constData()) != 0) {
        fail(errno);
        ok = false;
    }
    if (!ok)
        ::unlink(FTempName.constData());
    FTempName.clear();
    FBuffer.clear();
    return ok;
}

void SafeFile::cancel()
{
    // Each step checks its own state, so cancel after commit, or a second cancel, does nothing.
    if (FDescriptor >= 0) {
        ::close(FDescriptor);
        FDescriptor = -1;
    }
    if (!FTempName.isEmpty()) {
        ::unlink(FTempName.constData());
        FTempName.clear();
    }
    FBuffer.clear();
    if (isOpen())
        QIODevice::close();
}

} // namespace platform
