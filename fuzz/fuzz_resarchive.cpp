// Resource archives and library indexes: an index (the input up to its
// first NUL byte) over a data file (the rest). Every entry the index names
// reads whole or not at all, and decoding it as a picture does not fail
// in any other way.
#include "fuzzenv.h"

#include "media/archiveindex.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzEnv &env = FuzzEnv();
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = all.indexOf('\0');
    const QByteArray indexBytes = split < 0 ? all : all.left(split);
    const QByteArray dataBytes = split < 0 ? QByteArray() : all.mid(split + 1);
    env.Write(QStringLiteral("lib.rdf"), dataBytes);
    const QString indexPath = env.Scratch() + QStringLiteral("lib.rif");
    {
        QFile file(indexPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(indexBytes) != indexBytes.size())
            FuzzFail("the index is written", indexPath);
    }
    const QString dataPath = env.Scratch() + QStringLiteral("lib.rdf");
    const QStringList index = ReadArchiveIndex(indexPath);
    for (const QString &line : index.mid(0, 64)) {
        TArchiveEntry entry;
        if (!FindArchiveEntry(index, ArchiveLineName(line), entry))
            continue;
        const bool fits = ArchiveEntryFits(dataPath, entry);
        const QByteArray bytes = ReadArchiveData(dataPath, entry);
        // An empty entry reads as nothing, whether it fits or not.
        if (entry.Length > 0)
            FuzzCheck(fits == !bytes.isEmpty(), line);
        if (fits)
            FuzzCheck(bytes.size() == entry.Length && bytes == dataBytes.mid(entry.Offset, entry.Length), line);
        QImage image;
        DecodeImage(bytes, image);
    }
    return 0;
}
