#pragma once
// The one error type of the program: an input/output, format or conversion
// failure carrying the text the user sees.
#include <QString>
#include <stdexcept>

class SitelarksError : public std::runtime_error
{
public:
    explicit SitelarksError(const QString &text)
        : std::runtime_error(text.toStdString()), FText(text) {}
    const QString &Text() const { return FText; }

private:
    QString FText;
};
