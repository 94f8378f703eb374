/*
 * Saves pictures into temporary folders with SavePictureFile and looks at three things afterwards:
 * the result returned, the bytes at the target and the list of entries in the folder. Comparing
 * the entries before and after is what exposes a leftover temporary file. Failures are provoked by
 * targets of the wrong kind, by a limit on file size and by a folder closed to new files. The
 * limit and the change of user each live in an inner block, so the checks run after they have
 * ended.
 */
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "actingasuser.h"
#include "picturefile.h"
#include "filesizelimit.h"

namespace {

constexpr int W = 352;
constexpr int H = 288;

QByteArray Frame()
{
    QByteArray frame(W * H * 3, Qt::Uninitialized);
    // As 13 is odd, the bytes run through all 256 values before they repeat.
    for (int i = 0; i < frame.size(); ++i)
        frame[i] = char(i * 13);
    return frame;
}

const unsigned char *Bytes(const QByteArray &a) { return reinterpret_cast<const unsigned char *>(a.constData()); }

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, which never equals the non-empty contents the
    // tests expect.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    // QVERIFY and QCOMPARE return from this helper only: a failure is recorded, but the calling
    // test goes on. The file is closed, and so flushed, when the helper ends.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList Entries(const QTemporaryDir &dir)
{
    // Hidden brings in names that start with a dot, and System brings in pipes, so neither a stray
    // temporary file nor the fifo target escapes the comparison. QDir sorts by name by default,
    // which lets the tests compare with a fixed list.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestBMPSave : public QObject
{
    Q_OBJECT

private slots:
    void savesAndReplaces();
    void refusesTargetsThatCannotBeFiles_data();
    void refusesTargetsThatCannotBeFiles();
    void failedWriteLeavesNoTrace_data();
    void failedWriteLeavesNoTrace();
    void replaceInFolderWithoutCreateRight_data();
    void replaceInFolderWithoutCreateRight();
};

void TestBMPSave::savesAndReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("clip_Frame#0.bmp");
    const QByteArray frame = Frame();

    QCOMPARE(SavePictureFile(path, PictureType::BMP, Bytes(frame), W, H), PictureSaveResult::Saved);
    QCOMPARE(ReadAll(path), EncodeBMP(Bytes(frame), W, H));

    // An existing file is replaced, by a smaller picture too, with nothing left over.
    QCOMPARE(SavePictureFile(path, PictureType::BMP, Bytes(frame), 4, 2), PictureSaveResult::Saved);
    // The 4x2 picture needs 54 + 2 * 12 + 2 = 80 bytes, against 304184 for the first one, so a
    // tail of the old file would show.
    QCOMPARE(ReadAll(path), EncodeBMP(Bytes(frame), 4, 2));
    QCOMPARE(Entries(dir), QStringList{"clip_Frame#0.bmp"});
}

void TestBMPSave::refusesTargetsThatCannotBeFiles_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("makeAs");

    QTest::newRow("folder that does not exist") << "missing/picture.bmp" << "";
    QTest::newRow("a directory") << "picture.bmp" << "dir";
    QTest::newRow("a named pipe") << "picture.bmp" << "fifo";
}

void TestBMPSave::refusesTargetsThatCannotBeFiles()
{
    QFETCH(QString, target);
    QFETCH(QString, makeAs);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(target);
    // With makeAs empty nothing is created, and the target's folder stays missing.
    if (makeAs == "dir")
        QVERIFY(QDir(dir.path()).mkdir(target));
    else if (makeAs == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Taken after the directory or pipe is made, so that the target itself counts among the
    // entries that must survive.
    const QStringList before = Entries(dir);

    const QByteArray frame = Frame();
    // Opening a pipe for writing normally blocks until a reader comes, and there is none here. The
    // refusal has to come without that wait, or the test would hang.
    QCOMPARE(SavePictureFile(path, PictureType::BMP, Bytes(frame), W, H), PictureSaveResult::OpenFailed);

    QCOMPARE(Entries(dir), before);
    const QFileInfo info(path);
    QCOMPARE(info.isDir(), makeAs == "dir");
    // The pipe must still be a pipe: a save that put a regular file in its place would leave the
    // same name in the folder and pass the comparison of entries.
    if (makeAs == "fifo")
        QVERIFY(!info.isFile() && info.exists());
}

void TestBMPSave::failedWriteLeavesNoTrace_data()
{
    QTest::addColumn<bool>("existing");

    QTest::newRow("new name") << false;
    QTest::newRow("existing file keeps its bytes") << true;
}

void TestBMPSave::failedWriteLeavesNoTrace()
{
    QFETCH(bool, existing);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("picture.bmp");
    const QByteArray oldBytes("an older picture");
    if (existing)
        WriteAll(path, oldBytes);
    const QStringList before = Entries(dir);

    const QByteArray frame = Frame();
    PictureSaveResult result;
    {
        // The whole file would be 304184 bytes, so the save can begin but cannot finish. The block
        // ends the limit's life before the results are checked.
        const FileSizeLimit diskFull(100000);  // a third of the file
        result = SavePictureFile(path, PictureType::BMP, Bytes(frame), W, H);
    }

    QCOMPARE(result, PictureSaveResult::WriteFailed);
    // For a new name both lists are empty, so a partly written target would show as well as a
    // temporary file.
    QCOMPARE(Entries(dir), before);
    if (existing)
        QCOMPARE(ReadAll(path), oldBytes);
}

void TestBMPSave::replaceInFolderWithoutCreateRight_data()
{
    QTest::addColumn<bool>("FolderWritable");
    QTest::newRow("folder open to new files") << true;
    QTest::newRow("folder closed to new files") << false;
}

// The atomic save needs a temporary file beside the target; where none may be created, an
// existing file the user may write is replaced in place, and a new name is still refused.
void TestBMPSave::replaceInFolderWithoutCreateRight()
{
    QFETCH(bool, FolderWritable);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath("existing.bmp");
    const QString fresh = dir.filePath("fresh.bmp");
    WriteAll(existing, QByteArray(100, 'x'));
    QVERIFY(ActingAsUser::HandOver(QFile::encodeName(existing)));
    QVERIFY(ActingAsUser::HandOver(QFile::encodeName(dir.path())));
    // Without the write right the folder can be listed and entered, but no entry can be added,
    // renamed or removed. That is why existing.bmp is written before this point.
    QVERIFY(QFile::setPermissions(dir.path(), FolderWritable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                             : QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray frame = Frame();
    PictureSaveResult replaced, created;
    {
        ActingAsUser user;
        // Results are only stored inside the block. A failing QCOMPARE here would leave the test
        // before the folder's permissions are restored.
        replaced = SavePictureFile(existing, PictureType::BMP, Bytes(frame), W, H);
        created = SavePictureFile(fresh, PictureType::BMP, Bytes(frame), W, H);
    }
    // Gives the write right back so that QTemporaryDir can delete the contents when it goes out of
    // scope.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(replaced, PictureSaveResult::Saved);
    QCOMPARE(ReadAll(existing), EncodeBMP(Bytes(frame), W, H));
    QCOMPARE(created, FolderWritable ? PictureSaveResult::Saved : PictureSaveResult::OpenFailed);
    // The closed folder must hold existing.bmp alone, which shows that neither the refused save
    // nor the replacement in place left anything behind.
    QCOMPARE(Entries(dir), FolderWritable ? QStringList({"existing.bmp", "fresh.bmp"}) : QStringList({"existing.bmp"}));
}

QTEST_GUILESS_MAIN(TestBMPSave)
#include "tst_bmpwriter_save.moc"
