#pragma once
// SafeFile: a file written whole or not at all. The bytes go to a temporary
// file beside the target; commit() pushes them to the disk and only then puts
// the file in the target's place, so the old file stays untouched until the
// new one is complete. Every failing step is seen: each write, the flush to the
// disk and the close (a full disk or a file-size limit may report only there),
// and its cause is told in Polish.
//
// The rename could replace a file that may not be written itself (only its
// folder needs to be writable), so open() refuses a target that the user may
// not write (see mayWriteOver); a file that is replaced keeps its mode.
#include <QIODevice>
#include <QString>

namespace platform {

class SafeFile : public QIODevice {
public:
    // `syncToDisk` false skips the fsync, for scratch files read back at once.
    explicit SafeFile(const QString &target, bool syncToDisk = true);
    ~SafeFile() override;   // cancels what was not committed

    // Mode bits of the written file. Without it an existing target keeps its
    // own and a new file gets 0644 less the umask.
    void setFileMode(unsigned mode) { FMode = mode; FModeSet = true; }
    // Mode bits of the file only when it is new; an existing target keeps its own.
    void setNewFileMode(unsigned mode) { FMode = mode; FModeSet = false; }
    // Opens the temporary file for writing; false with errorText() when it cannot be made.
    bool open();
    // Writes out, syncs, closes and renames over the target; false, with the
    // temporary file removed and the target untouched, when any step fails.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    // Writes out what is buffered, so that the temporary file holds every byte so far.
    bool flushBuffered() { return FDescriptor >= 0 && !FErrno && flushBuffer(); }
    // The temporary file being written ("" when none is open).
    QString tempFileName() const;

    bool isSequential() const override { return true; }
    QString target() const { return FTarget; }
    // errno of the first failure, 0 when none.
    int errorNumber() const { return FErrno; }
    // "Nie można zapisać pliku <name>: <cause>." for the first failure.
    QString errorText() const;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    bool flushBuffer();
    void fail(int errnum);

    QString FTarget;
    QByteArray FTempName;
    QByteArray FBuffer;
    int FDescriptor = -1;
    int FErrno = 0;
    unsigned FMode = 0644;
    bool FModeSet = false;
    bool FReadOnlyTarget = false;   // refused: the user may not write the file
    bool FSync;
};

// False when `path` names an existing file that the user may not write itself.
// An ordinary user gets the system's own answer (ACLs included). For root,
// who may write anything, the mode bits decide, of the class that applies
// (owner, group or others): a file made read-only is not written over.
bool mayWriteOver(const QString &path);

// The cause of a failed file operation, in Polish, for an errno value.
QString writeErrorCause(int errnum);

} // namespace platform
