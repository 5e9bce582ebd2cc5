// Magazine files: what the parser accepts formats back to lines that parse
// to the same records.
#include "fuzzenv.h"

#include "base/error.h"
#include "media/magazinefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzEnv();
    const QStringList lines = FuzzLines(data, size);
    for (const TMagazineKind kind : {TMagazineKind::Image, TMagazineKind::Anim, TMagazineKind::Sound}) {
        TMediaRecords records;
        try {
            records = ParseMagazineLines(lines, kind);
        } catch (const SitelarksError &) {
            continue;
        }
        const QStringList formatted = FormatMagazineLines(records, QStringLiteral("dir"));
        TMediaRecords again;
        try {
            again = ParseMagazineLines(formatted, kind);
        } catch (const SitelarksError &e) {
            FuzzFail("formatted records parse", e.Text());
        }
        FuzzCheck(FormatMagazineLines(again, QStringLiteral("dir")) == formatted, formatted.join(u'|'));
    }
    return 0;
}
