// Path files (".pth"): a file that reads gives points of 16-bit x and y,
// and reading never fails in any way but the program's own error.
#include "fuzzenv.h"

#include "base/error.h"
#include "motion/pathfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzEnv &env = FuzzEnv();
    const QString input = env.Write(QStringLiteral("in.pth"), data, size);
    try {
        const TPathFileData path = ReadPathFile(input);
        FuzzCheck(path.Points.size() <= qsizetype(size), input);
        FuzzCheck(path.HasLoop || path.Loop == -1, input);
    } catch (const SitelarksError &) {
    }
    return 0;
}
