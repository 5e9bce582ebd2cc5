// sitelarks-windowshots APPDIR OUTDIR
//
// Renders the editor's small windows as a person sees them into PNG files
// (message boxes, save-changes confirmation, about, loading, splash, the
// start-up window and the wizard's pages over the installed templates), for
// looking at the interface art at 1x and, with QT_SCALE_FACTOR=2, at 2x.
// Runs on the started core of APPDIR (its Data/ and interface archive).
#include "base/settings.h"
#include "commands/startup.h"
#include "editor/aboutform.h"
#include "editor/bmpbutton.h"
#include "editor/loadingbarform.h"
#include "editor/logoform.h"
#include "editor/magazineform.h"
#include "editor/msgform.h"
#include "editor/savemsgform.h"
#include "editor/choicebuttons.h"
#include "editor/startupform.h"
#include "editor/wizardforms.h"
#include "editor/transcolorform.h"
#include "media/magazine.h"
#include "media/transcolor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool Shot(QWidget &window, const QString &path)
{
    window.show();
    QApplication::processEvents();
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "sitelarks-windowshots: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sitelarks-windowshots APPDIR OUTDIR\n");
        return 2;
    }
    QTemporaryDir scratch;
    TSettingsLocation location;
    location.ApplicationDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    location.InstallIniPath = location.ApplicationDir + QStringLiteral("Sitelarks.ini");
    location.UserIniPath = scratch.path() + QStringLiteral("/user.ini");
    location.TempParentDir = scratch.path() + u'/';
    InitApplication(location);
    const QString out = QString::fromLocal8Bit(argv[2]) + u'/';
    QDir().mkpath(out);

    bool ok = true;
    {
        TMsgForm error(QStringLiteral("Error"), QStringLiteral("The file \"Banner.orv\" is not a Sitelarks project."), MsgOk);
        ok = Shot(error, out + QStringLiteral("message-error.png")) && ok;
    }
    {
        TMsgForm confirm(QStringLiteral("Confirm"), QStringLiteral("Replace the existing file?"), MsgOkCancel);
        confirm.show();
        QApplication::processEvents();
        // The OK button as it looks under the mouse.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), confirm.OkButton->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(confirm.OkButton, &move);
        ok = Shot(confirm, out + QStringLiteral("message-confirm.png")) && ok;
    }
    {
        TMsgForm note(QStringLiteral("Notification Message"),
                      QStringLiteral("The picture has more than 256 colours. It will be reduced to 256 colours, which "
                                     "may change how it looks."),
                      MsgOkCancel, QStringLiteral("Do not notify again"));
        ok = Shot(note, out + QStringLiteral("message-notification.png")) && ok;
    }
    {
        TMsgForm cancel(QStringLiteral("Warning"), QStringLiteral("Only a cancel button."), MsgCancel);
        ok = Shot(cancel, out + QStringLiteral("message-cancel.png")) && ok;
    }
    {
        TSaveMsgForm save;
        save.SetQuestion(QStringLiteral("Confirm"), QStringLiteral("Do you want to save the changes?"));
        ok = Shot(save, out + QStringLiteral("save-changes.png")) && ok;
    }
    {
        TAboutForm about;
        about.VersionLabel->setText(QStringLiteral("version 1.0"));
        about.VersionLabel->adjustSize();
        for (int i = 0; i < 60; ++i)
            about.Tick();
        ok = Shot(about, out + QStringLiteral("about.png")) && ok;
    }
    {
        TLogoForm splash;
        ok = Shot(splash, out + QStringLiteral("splash.png")) && ok;
    }
    {
        TLoadingBarForm loading;
        ok = Shot(loading, out + QStringLiteral("loading.png")) && ok;
    }
    {
        TStdOrvitForm frame;
        frame.SetClientSize(360, 200);
        frame.SetTitle(QStringLiteral("Choose the stage size"));
        ok = Shot(frame, out + QStringLiteral("frame.png")) && ok;
    }
    {
        TStartupForm startup;
        startup.show();
        startup.Choices->Select(1);
        ok = Shot(startup, out + QStringLiteral("startup.png")) && ok;
    }
    {
        // The wizard's pages along one path of answers: a sale, at the top, lively.
        auto installation = std::make_shared<TIniFile>();
        installation->Load(location.InstallIniPath);
        TWizardProcess process(WizardLibraryDir(), TemplateFilePath(location.ApplicationDir), installation, false);
        TWizardWelcomeForm welcome;
        ok = Shot(welcome, out + QStringLiteral("wizard-welcome.png")) && ok;
        TWizardQuestionForm question;
        process.LoadFirstQuestion();
        for (const int answer : {0, 0, 1}) {
            question.Prepare(process);
            question.Answers->Select(answer);
            ok = Shot(question, out + QStringLiteral("wizard-question%1.png").arg(process.CurrentIndex + 1)) && ok;
            process.MoveOn(answer);
        }
        TWizardTemplatesForm templates;
        templates.Prepare(process);
        ok = Shot(templates, out + QStringLiteral("wizard-templates.png")) && ok;
        TWizardDetailsForm details;
        details.Prepare(process);
        ok = Shot(details, out + QStringLiteral("wizard-details.png")) && ok;
    }
    {
        // The magazine windows with a few media imported from scratch files.
        QImage picture(120, 60, QImage::Format_RGB32);
        picture.fill(qRgb(0, 255, 0));
        QPainter painter(&picture);
        painter.setBrush(QColor(230, 120, 20));
        painter.drawEllipse(10, 5, 100, 50);
        painter.end();
        const QString sun = scratch.path() + QStringLiteral("/sun.png");
        picture.save(sun);
        QStringList frames;
        for (int i = 1; i <= 4; ++i) {
            QImage frame(40, 40, QImage::Format_RGB32);
            frame.fill(qRgb(0, 255, 0));
            QPainter p(&frame);
            p.setBrush(QColor(40, 60, 200));
            p.drawRect(4 + i * 5, 10, 12, 20);
            p.end();
            frames << scratch.path() + QStringLiteral("/walk%1.bmp").arg(i);
            frame.save(frames.last());
        }
        QByteArray wav("RIFF");
        const QByteArray fmt = QByteArray::fromHex("666d74201000000001000100401f0000401f000001000800");
        QByteArray data("data");
        const int samples = 4000;
        data += char(samples & 0xFF);
        data += char((samples >> 8) & 0xFF);
        data += QByteArray(2, '\0');
        data += QByteArray(samples, char(128));
        const QByteArray body = QByteArray("WAVE") + fmt + data;
        for (int i = 0; i < 4; ++i)
            wav += char((body.size() >> (8 * i)) & 0xFF);
        wav += body;
        const QString tune = scratch.path() + QStringLiteral("/tune.wav");
        QFile file(tune);
        if (file.open(QIODevice::WriteOnly))
            file.write(wav);
        file.close();

        // The editor makes every magazine window, and so every folder, at
        // start-up; the magazines are all saved when one window hides.
        for (const char *folder : {"Image", "Animation", "Sound"})
            QDir().mkpath(Settings().InstanceTempDir + QLatin1String(folder));
        TImageMagazineForm images;
        images.ImportFiles({sun});
        ok = Shot(images, out + QStringLiteral("image-magazine.png")) && ok;
        images.hide();
        TAnimMagazineForm anims;
        anims.ImportFiles({frames.first()});
        ok = Shot(anims, out + QStringLiteral("anim-magazine.png")) && ok;
        anims.hide();
        TSoundMagazineForm sounds;
        sounds.ImportFiles({tune});
        ok = Shot(sounds, out + QStringLiteral("sound-magazine.png")) && ok;
        sounds.hide();
    }
    {
        TTransColorForm colour;
        TransColorList().Note(0x00FF00FF);
        colour.ColorList->addItems(TransColorList().Entries());
        colour.RedBox->setText(QStringLiteral("255"));
        colour.GreenBox->setText(QStringLiteral("0"));
        colour.BlueBox->setText(QStringLiteral("255"));
        colour.ColorList->setCurrentIndex(1);
        ok = Shot(colour, out + QStringLiteral("transparent-color.png")) && ok;
    }
    ShutdownApplication();
    return ok ? 0 : 1;
}
