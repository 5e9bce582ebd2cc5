#include "document/actioncolor.h"

#include "document/textstr.h"

#include <QImage>

void TActionChangeColor::Save(TTextStr &stream, const QString &label)
{
    TActionBase::Save(stream, label);
    stream.WriteLn(Indented(label), static_cast<qint32>(FColor));
}

void TActionChangeColor::Load(TTextStr &stream)
{
    TActionBase::Load(stream);
    FColor = static_cast<TColor>(stream.ReadLong());
}

void TActionChangeColor::DrawPreview(QImage &image)
{
    image.fill(ToQColor(FColor));
}
