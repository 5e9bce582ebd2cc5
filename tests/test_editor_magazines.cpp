// The magazine windows and the transparent colour window, driven with mouse
// and key events on the real widgets: imports through the open dialog, the
// rename question in the message box, Delete for media in use, Insert, the
// sound buttons and the colour list.
#include "editor/bmpbutton.h"
#include "editor/clearpaintbox.h"
#include "editor/magazineform.h"
#include "editor/messagecalls.h"
#include "editor/msgform.h"
#include "editor/transcolorform.h"
#include "base/settings.h"
#include "media/gifwriter.h"
#include "media/imageimport.h"
#include "media/magazine.h"
#include "media/soundplayer.h"
#include "media/transcolor.h"
#include "support/testenv.h"
#include "support/wavfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Runs action on the next modal window once it is shown (exec() returns
// only then); skips the window given as the caller's own, and with
// messageBox set every window but a message box.
void WhenModal(std::function<void(QWidget *)> action, QWidget *own = nullptr, bool messageBox = false)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, own, messageBox] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != own && modal->isVisible() && (!messageBox || qobject_cast<TMsgForm *>(modal))) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// Types the files into the open dialog and accepts it.
void ChooseInDialog(const QStringList &files)
{
    WhenModal([files](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QStringList quoted;
        for (const QString &file : files)
            quoted << QLatin1Char('"') + file + QLatin1Char('"');
        edit->setText(files.size() == 1 ? files.first() : quoted.join(QLatin1Char(' ')));
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// The text of a message box.
QString MessageText(QWidget *box)
{
    QStringList texts;
    for (const QLabel *label : box->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char('|'));
}

// Clicks a line of the list.
void ClickLine(QListWidget *list, const QString &name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(found.first()).center());
}

QStringList Lines(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

class TestEditorMagazines : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnv> FEnv;
    std::unique_ptr<QTemporaryDir> FSource;
    std::unique_ptr<TEditorMessageHandlers> FMessages;
    TRecordingSoundPlayer FPlayer;

    QString Picture(const QString &name, const QImage &image, const char *format = nullptr)
    {
        const QString path = FSource->filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (format && qstrcmp(format, "gif") == 0) {
            // Qt reads GIF but does not write it.
            WriteGifFile(path, {TGifFrame{image.convertToFormat(QImage::Format_Indexed8), 0}});
            return path;
        }
        if (!image.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // 12 x 10 with a green key corner, a red body and a blue stripe.
    static QImage Sample(bool withKey)
    {
        QImage image(12, 10, QImage::Format_RGB32);
        image.fill(qRgb(220, 30, 30));
        for (int y = 0; y < 10; ++y)
            image.setPixel(6, y, qRgb(20, 40, 230));
        if (withKey)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    image.setPixel(x, y, qRgb(0, 255, 0));
        return image;
    }

private slots:
    void init()
    {
        FEnv = std::make_unique<TTestEnv>();
        FSource = std::make_unique<QTemporaryDir>();
        for (const char *folder : {"Image", "Animation", "Sound"})
            QDir().mkpath(Settings().InstanceTempDir + QLatin1String(folder));
        LoadAllMagazines();
        FMessages = InstallEditorMessageHandlers();
        FPlayer.FCalls.clear();
        SetSoundPlayer(&FPlayer);
    }
    void cleanup()
    {
        SetSoundPlayer(nullptr);
        FMessages.reset();
        LoadAllMagazines();
        FSource.reset();
        FEnv.reset();
    }

    void importEveryFormatThroughTheDialog_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("formatName");
        QTest::newRow("PNG") << "a.png" << QByteArray("png") << false << "CompuServe PNG";
        QTest::newRow("JPEG") << "b.jpg" << QByteArray("jpeg") << false << "JPEG";
        QTest::newRow("GIF") << "c.gif" << QByteArray("gif") << false << "CompuServe GIF";
        QTest::newRow("BMP") << "d.bmp" << QByteArray("bmp") << false << "Windows BMP.";
        QTest::newRow("TIFF") << "e.tif" << QByteArray("tiff") << false << "TIFF";
        QTest::newRow("WebP") << "f.webp" << QByteArray("webp") << false << "webp";
        QTest::newRow("PNG with the transparent colour") << "key.png" << QByteArray("png") << true
                                                         << "CompuServe PNG";
    }
    void importEveryFormatThroughTheDialog()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        QFETCH(bool, withKey);
        QFETCH(QString, formatName);
        if (!QImageReader::supportedImageFormats().contains(format))
            QSKIP("no image plugin for this format");
        const QString path = Picture(file, Sample(withKey), format.constData());
        const QString name = QFileInfo(file).completeBaseName();

        TImageMagazineForm form;
        form.show();
        ChooseInDialog({path});
        Click(form.ImportButton);

        QCOMPARE(Lines(form.ObjectListBox), QStringList{name});
        QCOMPARE(form.SelectedLines(), QStringList{name});
        const auto *record = dynamic_cast<TImageDB *>(ImageMagazine().FindRecord(name));
        QVERIFY(record);
        QCOMPARE(record->FFormatName, formatName);
        QCOMPARE(record->FOrigin, QFileInfo(path).absoluteFilePath());
        QCOMPARE(QSize(record->FWidth, record->FHeight), QSize(12, 10));
        const QString magazineFile = ImageMagazine().Folder() + name + QStringLiteral(".bmp");
        QImageReader reader(magazineFile, "bmp");
        const QImage stored = reader.read();
        QVERIFY(!stored.isNull());
        QVERIFY(stored.format() == QImage::Format_Indexed8 || stored.format() == QImage::Format_Mono
                || stored.colorCount() > 0);
        QCOMPARE(record->FFileSize, QFileInfo(magazineFile).size());

        // The preview shows the stored picture at its own size, centred, with
        // the key colour in the window colour.
        QCOMPARE(form.PreviewPlace, QRect(34, 35, 12, 10));
        const QImage shown = form.Preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb back = shown.pixel(0, 0);
        const QRgb key = ColorToRgb(Settings().TransparentColor) | 0xFF000000u;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const QRgb source = stored.pixel(x, y) | 0xFF000000u;
                QCOMPARE(shown.pixel(34 + x, 35 + y), source == key ? back : source);
            }
        QCOMPARE(stored.pixel(0, 0) == key, withKey);
        QVERIFY(form.InfoBox->toPlainText().startsWith(QStringLiteral("Times Used: 0\n\nOrigin: Import\n")));
    }

    void theRenameQuestionAnsweredEachWay_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK keeps both") << true;
        QTest::newRow("Cancel imports nothing") << false;
    }
    void theRenameQuestionAnsweredEachWay()
    {
        QFETCH(bool, ok);
        const QString first = Picture(QStringLiteral("car.png"), Sample(false));
        const QString second = Picture(QStringLiteral("other/car.png"), Sample(true));
        TImageMagazineForm form;
        form.show();
        form.ImportFiles({first});
        const QByteArray firstBytes = [] {
            QFile file(ImageMagazine().Folder() + QStringLiteral("car.bmp"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QString asked;
        WhenModal([&asked, ok](QWidget *modal) {
            auto *box = qobject_cast<TMsgForm *>(modal);
            QVERIFY(box);
            asked = box->Title + QLatin1Char('|') + MessageText(box);
            Click(ok ? box->OkButton : box->CancelButton);
        }, &form);
        form.ImportFiles({second});
        QVERIFY2(asked.startsWith(QStringLiteral("Confirm|")), qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("\"car_2.bmp\"")), qPrintable(asked));
        QCOMPARE(Lines(form.ObjectListBox), ok ? (QStringList{"car", "car_2"}) : QStringList{"car"});
        QCOMPARE(QFile::exists(ImageMagazine().Folder() + QStringLiteral("car_2.bmp")), ok);
        QFile kept(ImageMagazine().Folder() + QStringLiteral("car.bmp"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), firstBytes);
    }

    void deleteIsDimmedForAMediumInUse()
    {
        TImageMagazineForm form;
        form.show();
        form.ImportFiles({Picture(QStringLiteral("used.png"), Sample(false)),
                          Picture(QStringLiteral("free.png"), Sample(true))});
        ImageMagazine().ChangeTimesUsed(QStringLiteral("used"), 1);

        ClickLine(form.ObjectListBox, QStringLiteral("used"));
        QVERIFY(form.DeleteButton->Dimmed());
        QCOMPARE(form.InfoLabel->text(), QStringLiteral("\"used\" is in use and cannot be deleted."));
        QTest::keyClick(form.ObjectListBox, Qt::Key_Delete);
        Click(form.DeleteButton);
        QCOMPARE(Lines(form.ObjectListBox), (QStringList{"free", "used"}));

        // Both selected: Delete removes only what is not in use.
        ClickLine(form.ObjectListBox, QStringLiteral("free"), Qt::ControlModifier);
        QCOMPARE(form.SelectedLines(), (QStringList{"free", "used"}));
        QVERIFY(!form.DeleteButton->Dimmed());
        QVERIFY(form.InsertButton->Dimmed());
        QVERIFY(form.PreviewFrames.isEmpty());
        Click(form.DeleteButton);
        QCOMPARE(Lines(form.ObjectListBox), QStringList{"used"});
        QVERIFY(ImageMagazine().FindRecord(QStringLiteral("free"))->FRemoved);
        QVERIFY(QFile::exists(ImageMagazine().Folder() + QStringLiteral("free.bmp")));
        // Restorable until the folder is cleaned.
        form.RestoreItem(QStringLiteral("free"));
        QCOMPARE(Lines(form.ObjectListBox), (QStringList{"free", "used"}));
    }

    void insertHandsThePickedName()
    {
        TImageMagazineForm form;
        form.ImportFiles({Picture(QStringLiteral("sun.png"), Sample(false)),
                          Picture(QStringLiteral("moon.png"), Sample(true))});
        form.SetKind(TImageMagazineForm::mkBackground);
        form.SelectedName = QStringLiteral("SUN");
        WhenModal([&form](QWidget *) {
            QCOMPARE(form.SelectedLines(), QStringList{"sun"});
            QCOMPARE(form.windowTitle(), QStringLiteral("Background Magazine"));
            ClickLine(form.ObjectListBox, QStringLiteral("moon"));
            Click(form.InsertButton);
        });
        QCOMPARE(form.ShowMagazine(), int(TMagazineForm::mrInsert));
        QCOMPARE(form.SelectedName, QStringLiteral("moon"));
        QCOMPARE(form.SelectedNames, QStringList{"moon"});
        // Escape closes with Close.
        WhenModal([&form](QWidget *) { QTest::keyClick(form.ObjectListBox, Qt::Key_Escape); });
        QCOMPARE(form.ShowMagazine(), int(TMagazineForm::mrClose));
        // The magazine file was written when the window was hidden.
        QVERIFY(QFile::exists(ImageMagazine().MagazineFilePath()));
    }

    void animationFramesBecomeOneStrip()
    {
        QStringList frames;
        for (int i = 1; i <= 3; ++i) {
            QImage frame(10, 8, QImage::Format_RGB32);
            frame.fill(qRgb(40 * i, 10, 200));
            frames << Picture(QStringLiteral("walk%1.png").arg(i), frame);
        }
        TAnimMagazineForm form;
        form.show();
        ChooseInDialog({frames.first()});
        Click(form.ImportButton);
        QCOMPARE(Lines(form.ObjectListBox), QStringList{"walk"});
        const auto *record = dynamic_cast<TAnimDB *>(AnimMagazine().FindRecord(QStringLiteral("walk")));
        QVERIFY(record);
        QCOMPARE(record->FFrames, 3);
        QCOMPARE(QImageReader(AnimMagazine().Folder() + QStringLiteral("walk.bmp"), "bmp").size(), QSize(30, 8));
        QCOMPARE(form.PreviewFrames.size(), 3);
        QVERIFY(form.InfoBox->toPlainText().contains(QStringLiteral("Frames: 3")));
        QTRY_VERIFY_WITH_TIMEOUT(form.PreviewFrame == 1, 1000);
        form.hide();

        WhenModal([&form](QWidget *) { Click(form.InsertButton); });
        QCOMPARE(form.ShowMagazine(), int(TMagazineForm::mrInsert));
        QCOMPARE(form.SelectedName, QStringLiteral("walk"));
        QCOMPARE(form.SelectedFrames, 3);
    }

    void soundsPlayLoopAndRefusedWavs()
    {
        const QString good = WriteTestFile(FSource->path(), QStringLiteral("tune.wav"),
                                           PcmWav(1, 8000, 8, std::vector<int>(800, 128)));
        const QString bad = WriteTestFile(FSource->path(), QStringLiteral("adpcm.wav"),
                                          WavFile({WavChunk("fmt ", WavFormatBody(2, 1, 8000, 4)),
                                                   WavChunk("data", QByteArray(100, '\0'))}));
        TSoundMagazineForm form;
        form.show();
        QString refused;
        WhenModal([&refused](QWidget *modal) {
            auto *box = qobject_cast<TMsgForm *>(modal);
            QVERIFY(box);
            refused = MessageText(box);
            Click(box->OkButton);
        }, &form, true);
        ChooseInDialog({good, bad});
        Click(form.ImportButton);
        QVERIFY2(refused.contains(QStringLiteral("adpcm.wav")), qPrintable(refused));
        QCOMPARE(Lines(form.ObjectListBox), QStringList{"tune"});
        QCOMPARE(SoundMagazine().Count(), 1);

        const QString file = SoundMagazine().Folder() + QStringLiteral("tune.wav");
        FPlayer.FCalls.clear();
        form.ObjectListBox->clearSelection();
        ClickLine(form.ObjectListBox, QStringLiteral("tune"));
        QVERIFY(FPlayer.FCalls.contains(QStringLiteral("play ") + file));
        QVERIFY(form.SpeakerButton->isVisible());
        QVERIFY(form.InfoBox->toPlainText().contains(QStringLiteral("Length: 0.1 sec")));

        FPlayer.FCalls.clear();
        Click(form.PlayLoopButton);
        QCOMPARE(FPlayer.FCalls.last(), QStringLiteral("loop ") + file);
        QCOMPARE(form.PlayLoopButton->Caption, QStringLiteral("Stop"));
        Click(form.PlayLoopButton);
        QCOMPARE(FPlayer.FCalls.last(), QStringLiteral("stop"));
        QCOMPARE(form.PlayLoopButton->Caption, QStringLiteral("Play Loop"));
        Click(form.SpeakerButton);
        QCOMPARE(FPlayer.FCalls.last(), QStringLiteral("play ") + file);
        form.hide();

        QString sound;
        bool loop = false;
        WhenModal([&form](QWidget *) {
            Click(form.InsertAsLoopBox);
            Click(form.InsertButton);
        });
        QVERIFY(ChooseSound(form, QStringLiteral("tune"), sound, loop));
        QCOMPARE(sound, QStringLiteral("tune"));
        QVERIFY(loop);
        QCOMPARE(FPlayer.FCalls.last(), QStringLiteral("stop"));
    }

    void transparentColourListGrowsAndPicks()
    {
        TTransColorForm form;
        TColor chosen = 0;
        WhenModal([&form](QWidget *) {
            QCOMPARE(form.ColorList->count(), 2);
            QCOMPARE(form.ColorList->currentText(), QStringLiteral("10,20,30"));
            QCOMPARE(form.RedBox->text(), QStringLiteral("10"));
            QCOMPARE(form.BlueBox->text(), QStringLiteral("30"));
            form.RedBox->setFocus();
            form.RedBox->selectAll();
            QTest::keyClicks(form.RedBox, QStringLiteral("7x"));
            QCOMPARE(form.RedBox->text(), QStringLiteral("7"));
            QTest::keyClick(form.RedBox, Qt::Key_Plus);
            QCOMPARE(form.RedBox->text(), QStringLiteral("8"));
            QTest::keyClick(form.RedBox, Qt::Key_Return);
            QCOMPARE(form.BoxColor(), TColor(0x001E1408));
            QVERIFY(form.isVisible());
            Click(form.OkButton);
        });
        QVERIFY(form.ChooseColor(0x001E140A, chosen));
        QCOMPARE(chosen, TColor(0x001E1408));
        QCOMPARE(TransColorList().Entries(), (QStringList{"Default (0,255,0)", "10,20,30", "8,20,30"}));

        WhenModal([&form](QWidget *) {
            QCOMPARE(form.ColorList->currentIndex(), 0);
            QCOMPARE(form.GreenBox->text(), QStringLiteral("255"));
            form.ColorList->setFocus();
            QTest::keyClick(form.ColorList, Qt::Key_Down);
            QCOMPARE(form.RedBox->text(), QStringLiteral("10"));
            QCOMPARE(form.GreenBox->text(), QStringLiteral("20"));
            Click(form.CancelButton);
        });
        QVERIFY(!form.ChooseColor(0x0000FF00, chosen));
        QCOMPARE(TransColorList().Entries().size(), 3);
    }

    void transparentColourIsLockedWhileTheCardHasMedia()
    {
        TTransColorForm form;
        QString warned;
        WhenModal([&warned](QWidget *modal) {
            auto *box = qobject_cast<TMsgForm *>(modal);
            QVERIFY(box);
            warned = box->Title + QLatin1Char('|') + MessageText(box);
            Click(box->OkButton);
        });
        QVERIFY(!EditTransparentColor(form, true));
        QVERIFY2(warned.startsWith(QStringLiteral("Warning|")), qPrintable(warned));
        QVERIFY(warned.contains(TransColorLockedText()));
        QCOMPARE(Settings().TransparentColor, TColor(0x0000FF00));
    }
};

QTEST_MAIN(TestEditorMagazines)
#include "test_editor_magazines.moc"
