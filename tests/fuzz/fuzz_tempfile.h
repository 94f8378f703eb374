#pragma once

// One file in a folder of the fuzzer's own, rewritten with each input's bytes, so the code
// under test reads the bytes through a real FILE as it does in the player.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class FuzzTempFile
{
public:
    // Name is the file's name inside the folder, so it can carry an extension.
    explicit FuzzTempFile(const char *Name)
    {
        char Folder[] = "/tmp/ostrel-fuzz-XXXXXX";
        if (!mkdtemp(Folder)) {
            perror("mkdtemp");
            abort();
        }
        FolderPath = Folder;
        FilePath = FolderPath + "/" + Name;
    }

    ~FuzzTempFile()
    {
        unlink(FilePath.c_str());
        rmdir(FolderPath.c_str());
    }

    void Write(const uint8_t *Data, size_t Size)
    {
        FILE *File = fopen(FilePath.c_str(), "wb");
        if (!File || fwrite(Data, 1, Size, File) != Size || fclose(File) != 0) {
            perror(FilePath.c_str());
            abort();
        }
    }

    const std::string &Path() const { return FilePath; }
    QString QPath() const { return QString::fromStdString(FilePath); }

private:
    std::string FolderPath;
    std::string FilePath;
};
