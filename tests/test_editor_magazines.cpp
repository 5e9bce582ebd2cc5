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
#include "media/imageload.h"
#include "media/gifconvert.h"
#include "media/magazine.h"
#include "media/mediapreview.h"
#include "media/soundplayer.h"
#include "media/transcolor.h"
#include "support/testenv.h"
#include "support/wavfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// The click is delivered at once and returns after its handlers have run. Where a handler opens a
// modal window with exec(), Click comes back only when that window has closed, so whatever answers
// the window has to be armed before this call.
void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Runs action on the next modal window once it is shown (exec() returns
// only then); skips the window given as the caller's own, and with
// messageBox set every window but a message box.
void WhenModal(std::function<void(QWidget *)> action, QWidget *own = nullptr, bool messageBox = false)
{
    // The timer hangs on qApp because this function returns before the window it waits for exists.
    // Its ticks are delivered by the nested event loop that exec() runs, which is how the action
    // gets to work inside a blocking call.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, own, messageBox] {
        QWidget *modal = QApplication::activeModalWidget();
        // A window that fails a condition is passed over and the timer keeps polling, so each call
        // should be followed by something that opens a matching window. Otherwise the action stays
        // armed and takes the next window that fits.
        if (modal && modal != own && modal->isVisible() && (!messageBox || qobject_cast<TMsgForm *>(modal))) {
            // Stopped before the action runs, since the action may itself open a window or spin an
            // event loop, and a further tick would then run it a second time. deleteLater is
            // needed because the timer is still emitting the signal that runs this lambda.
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
    // The list is captured by value, as the lambda runs after ChooseInDialog has returned. Call
    // this first and click the Import button afterwards. A QVERIFY in here leaves just the lambda,
    // so the test function goes on after a failure.
    WhenModal([files](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // This is the object name of the line edit inside Qt's own file dialog. A native system
        // dialog has no such child, and the check below would then fail.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QStringList quoted;
        // Several names go into the one field as "a.png" "b.png", each in quotes with a blank
        // between. A single path is typed as it is, without quotes.
        for (const QString &file : files)
            quoted << QLatin1Char('"') + file + QLatin1Char('"');
        edit->setText(files.size() == 1 ? files.first() : quoted.join(QLatin1Char(' ')));
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// The text of a message box.
QString MessageText(QWidget *box)
{
    // Hidden and empty labels are left out, and the rest are joined with '|' in the order
    // findChildren gives them. Callers therefore look for a part of the text with contains, or put
    // the title in front themselves.
    QStringList texts;
    for (const QLabel *label : box->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char('|'));
}

// Clicks a line of the list.
void ClickLine(QListWidget *list, const QString &name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The mouse event goes to the viewport, because that is the widget which receives clicks on
    // the items and visualItemRect is given in its coordinates. A name that is not listed fails
    // the test before first() is reached. ControlModifier adds the line to the selection instead
    // of replacing it.
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(found.first()).center());
}

// The names come in row order, so comparing the result with a list checks the sorting as well as
// the content.
QStringList Lines(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and for a data-driven one around
// each row. The magazines, the settings, the sound player and the message handlers are reached
// through global functions, so these two have to set up and undo them for tests not to see each
// other's media.
class TestEditorMagazines : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnv> FEnv;
    // Holds the files to be imported, apart from the magazine folders, so that a test can tell the
    // origin of a medium from the magazine's own copy.
    std::unique_ptr<QTemporaryDir> FSource;
    std::unique_ptr<TEditorMessageHandlers> FMessages;
    // Stands in for the real player and records each request as text in FCalls, such as "play "
    // followed by the file. It is handed over by pointer, hence a member that outlives each test.
    TRecordingSoundPlayer FPlayer;

    // Writes the image below FSource and returns its path. The name may contain a folder, as in
    // "other/car.png", which is created first. Without a format QImage::save goes by the suffix. A
    // failed save ends the whole run through qFatal, as no test could go on without its input.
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
        // At most three colours occur here, so a palette of 256 entries can hold the picture
        // without loss and its pixels can be compared exactly.
        QImage image(12, 10, QImage::Format_RGB32);
        image.fill(qRgb(220, 30, 30));
        for (int y = 0; y < 10; ++y)
            image.setPixel(6, y, qRgb(20, 40, 230));
        // The corner covers x and y from 0 to 3 and so includes pixel (0, 0), the one the import
        // test compares with the key colour. Without the corner that pixel belongs to the red
        // body.
        if (withKey)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    image.setPixel(x, y, qRgb(0, 255, 0));
        return image;
    }

    // A photo-like picture: a smooth colour field of many colours, with a
    // key-coloured corner when asked.
    static QImage Photo(const QSize &size, bool withKey)
    {
        // Red starts at 40, so no pixel of the field can equal the key colour (0, 255, 0) by
        // accident. At 160 x 100 red runs from 40 to 40 + 159 * 200 / 160 = 238 and green from 30
        // to 30 + 99 * 180 / 100 = 208, which gives far more than 256 different colours.
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(40 + x * 200 / size.width(), 30 + y * 180 / size.height(), (x * y) % 200));
        if (withKey)
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x)
                    image.setPixel(x, y, qRgb(0, 255, 0));
        return image;
    }

private slots:
    void init()
    {
        // The environment comes first, before Settings() is used for the folder names. The
        // magazine folders are made next, and the magazines are loaded after that.
        FEnv = std::make_unique<TTestEnv>();
        FSource = std::make_unique<QTemporaryDir>();
        for (const char *folder : {"Image", "Animation", "Sound"})
            QDir().mkpath(Settings().InstanceTempDir + QLatin1String(folder));
        LoadAllMagazines();
        // The function returns a reference to shared state, so the flag is set anew for each test.
        // The photo imports below expect the reduction question to come up.
        ReductionNotification() = true;
        FMessages = InstallEditorMessageHandlers();
        FPlayer.FCalls.clear();
        SetSoundPlayer(&FPlayer);
    }
    void cleanup()
    {
        // Taken down in the reverse sense: the player and the message handlers are detached first,
        // the magazines are loaded again while the environment still exists, and the environment
        // goes last.
        SetSoundPlayer(nullptr);
        FMessages.reset();
        LoadAllMagazines();
        FSource.reset();
        FEnv.reset();
    }

    // Every format Qt reads here, imported through the open dialog: the
    // magazine file is an 8-bit (or less) BMP with the key colour kept, the
    // record describes it, and the preview shows what the published GIF
    // shows, the see-through pixels in the window's colour.
    void importEveryFormatThroughTheDialog_data()
    {
        // The size also selects the picture: 12 x 10 takes Sample, and other sizes take Photo.
        // formatName is the exact text expected in the record, which for WebP is the lower-case
        // "webp".
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("formatName");
        QTest::addColumn<QSize>("size");
        const QSize small(12, 10);
        QTest::newRow("PNG") << "a.png" << QByteArray("png") << false << "CompuServe PNG" << small;
        QTest::newRow("JPEG") << "b.jpg" << QByteArray("jpeg") << false << "JPEG" << small;
        QTest::newRow("GIF") << "c.gif" << QByteArray("gif") << false << "CompuServe GIF" << small;
        QTest::newRow("BMP") << "d.bmp" << QByteArray("bmp") << false << "Windows BMP." << small;
        QTest::newRow("TIFF") << "e.tif" << QByteArray("tiff") << false << "TIFF" << small;
        QTest::newRow("WebP") << "f.webp" << QByteArray("webp") << false << "webp" << small;
        QTest::newRow("PNG with the transparent colour") << "key.png" << QByteArray("png") << true
                                                         << "CompuServe PNG" << small;
        QTest::newRow("a photo of many colours, larger than the preview, with the key")
            << "photo.png" << QByteArray("png") << true << "CompuServe PNG" << QSize(160, 100);
        QTest::newRow("a JPEG photo larger than the preview") << "photo.jpg" << QByteArray("jpeg") << false << "JPEG"
                                                              << QSize(120, 90);
    }
    void importEveryFormatThroughTheDialog()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        QFETCH(bool, withKey);
        QFETCH(QString, formatName);
        QFETCH(QSize, size);
        if (!QImageReader::supportedImageFormats().contains(format))
            QFAIL("no image plugin for this format: scripts/install-deps.sh installs them");
        const QString path = Picture(file, size == QSize(12, 10) ? Sample(withKey) : Photo(size, withKey), format.constData());
        const QString name = QFileInfo(file).completeBaseName();
        // A photo asks whether to reduce it to 8 bits: OK.
        QString reductionAsked;
        // Unlike WhenModal this timer keeps ticking until it is stopped, so it copes with no
        // question at all as well as with one. The cast to TMsgForm makes it ignore the open
        // dialog, which ChooseInDialog answers with a timer of its own.
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&reductionAsked] {
            if (auto *box = qobject_cast<TMsgForm *>(QApplication::activeModalWidget()); box && box->isVisible()) {
                reductionAsked = box->Title;
                Click(box->OkButton);
            }
        });
        answerer.start();

        TImageMagazineForm form;
        form.show();
        // Armed before the click, which returns only after the dialog has been accepted and the
        // import is done. The checks that follow therefore see the finished magazine.
        ChooseInDialog({path});
        Click(form.ImportButton);
        answerer.stop();

        QCOMPARE(Lines(form.ObjectListBox), QStringList{name});
        QCOMPARE(form.SelectedLines(), QStringList{name});
        // FindRecord gives the record as its base type. The cast yields null both for a missing
        // record and for one of another kind, so the next check covers the two cases.
        const auto *record = dynamic_cast<TImageDB *>(ImageMagazine().FindRecord(name));
        QVERIFY(record);
        QCOMPARE(record->FFormatName, formatName);
        QCOMPARE(record->FOrigin, QFileInfo(path).absoluteFilePath());
        QCOMPARE(QSize(record->FWidth, record->FHeight), size);
        const QString magazineFile = ImageMagazine().Folder() + name + QStringLiteral(".bmp");
        QImageReader reader(magazineFile, "bmp");
        const QImage stored = reader.read();
        QVERIFY(!stored.isNull());
        // colorCount() is 0 for an image without a colour table, so the lower bound proves that
        // the file has a palette and the upper one that it fits 8 bits.
        QVERIFY(stored.colorCount() > 0 && stored.colorCount() <= 256);
        QVERIFY(record->FBitsPerPixel <= 8);
        QCOMPARE(record->FFileSize, QFileInfo(magazineFile).size());
        // QImage::pixel returns opaque colours with alpha 255, so the setting's colour gets the
        // same alpha before the two are compared.
        const QRgb key = ColorToRgb(Settings().TransparentColor) | 0xFF000000u;
        // Comparing with withKey tests both directions: the corner must still have the exact key
        // colour in the rows with the key, and must not have it in the others.
        QCOMPARE(stored.pixel(0, 0) == key, withKey);
        // A picture of 256 pixels or fewer cannot have more than 256 colours. The small one has 12
        // * 10 = 120 pixels and is not checked for a question, while the photos have 16000 and
        // 10800 and must have asked.
        if (size.width() * size.height() > 256)
            QCOMPARE(reductionAsked, QStringLiteral("Notification Message"));

        // What publishing makes of the magazine file.
        const QString gifPath = FSource->filePath(name + QStringLiteral(".gif"));
        ConvertBmpToGifFile(magazineFile, gifPath, Settings().TransparentColor);
        const QImage published = QImage(gifPath).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(published.size(), size);

        // The preview's picture is the published one with the see-through
        // pixels in the window's colour, placed as the box allows.
        QCOMPARE(form.PreviewFrames.size(), 1);
        const QImage frame = form.PreviewFrames.first().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(frame.size(), size);
        // The window's colour is read from the drawn box itself, which relies on its top left
        // pixel lying outside the picture. For the small pictures that follows from their place at
        // (34, 35), checked below.
        const QRgb back = form.Preview->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(0, 0);
        int seeThrough = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // A GIF pixel with alpha 0 must appear in the box's colour, and one with alpha 255
                // must keep its own. The count then has to be above zero exactly for the rows with
                // the key, so a key colour lost on the way, or a see-through pixel in a picture
                // without one, fails the test.
                const QRgb gif = published.pixel(x, y);
                seeThrough += qAlpha(gif) == 0;
                QCOMPARE(frame.pixel(x, y), qAlpha(gif) == 0 ? back : (gif | 0xFF000000u));
            }
        QCOMPARE(seeThrough > 0, withKey);
        QCOMPARE(form.PreviewPlace, PreviewRect(size, TImageMagazineForm::PreviewSize));
        if (size.width() <= TImageMagazineForm::PreviewSize && size.height() <= TImageMagazineForm::PreviewSize) {
            // Shown at its own size, centred: the box shows those very pixels.
            const QImage shown = form.Preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The offsets fit a square box of 80 pixels: (80 - 12) / 2 = 34 and (80 - 10) / 2 =
            // 35. The same numbers are the origin for the pixel comparison below.
            QCOMPARE(form.PreviewPlace, QRect(QPoint(34, 35), size));
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    QCOMPARE(shown.pixel(34 + x, 35 + y), frame.pixel(x, y));
        } else {
            // A larger picture is scaled until its longer side equals PreviewSize, so its pixels
            // no longer match one to one and just the extent is checked.
            QCOMPARE(qMax(form.PreviewPlace.width(), form.PreviewPlace.height()), TImageMagazineForm::PreviewSize);
        }
        QVERIFY(form.InfoBox->toPlainText().startsWith(QStringLiteral("Times Used: 0\n\nOrigin: Import\n")));
        QVERIFY(form.InfoBox->toPlainText().contains(QStringLiteral("Width: %1 pixels").arg(size.width())));
    }

    // The rename question in the message box, with OK and Cancel: OK keeps
    // both (the new one renamed), Cancel imports nothing; a medium of that
    // name that was deleted is replaced without a question. The medium
    // already there is never touched.
    void theRenameQuestionAnsweredEachWay_data()
    {
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<QString>("answer");
        for (const bool sounds : {false, true}) {
            const char *window = sounds ? "sound window: " : "image window: ";
            QTest::addRow("%sOK keeps both", window) << sounds << "ok";
            QTest::addRow("%sCancel imports nothing", window) << sounds << "cancel";
            QTest::addRow("%sa deleted medium is replaced without a question", window) << sounds << "deleted";
        }
    }
    void theRenameQuestionAnsweredEachWay()
    {
        QFETCH(bool, sounds);
        QFETCH(QString, answer);
        const QString extension = sounds ? QStringLiteral(".wav") : QStringLiteral(".bmp");
        QString first, second;
        if (sounds) {
            // Both files are called car.wav and lie in different folders, so their names collide
            // on import. Their contents differ in length and value, 400 times 100 against 900
            // times 160, which lets the byte comparisons tell which of the two is in the magazine.
            first = WriteTestFile(FSource->path(), QStringLiteral("car.wav"), PcmWav(1, 8000, 8, std::vector<int>(400, 100)));
            QDir().mkpath(FSource->filePath(QStringLiteral("other")));
            second = WriteTestFile(FSource->filePath(QStringLiteral("other")), QStringLiteral("car.wav"),
                                   PcmWav(1, 8000, 8, std::vector<int>(900, 160)));
        } else {
            first = Picture(QStringLiteral("car.png"), Sample(false));
            second = Picture(QStringLiteral("other/car.png"), Sample(true));
        }
        // Held through the base class, so the same steps run on the sound and the image window.
        // Magazine() then gives the magazine that belongs to the window.
        std::unique_ptr<TMagazineForm> form;
        if (sounds)
            form = std::make_unique<TSoundMagazineForm>();
        else
            form = std::make_unique<TImageMagazineForm>();
        TMagazine &magazine = form->Magazine();
        form->show();
        form->ImportFiles({first});
        // A file that cannot be opened gives an empty array. That is why firstBytes is checked for
        // content at once: otherwise two missing files would later compare as equal.
        const auto bytes = [&magazine, &extension](const QString &name) {
            QFile file(magazine.Folder() + name + extension);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray firstBytes = bytes(QStringLiteral("car"));
        QVERIFY(!firstBytes.isEmpty());
        if (answer == QLatin1String("deleted")) {
            ClickLine(form->ObjectListBox, QStringLiteral("car"));
            Click(form->DeleteButton);
            QCOMPARE(Lines(form->ObjectListBox), QStringList());
        }

        // Answers a message box that comes up during the import.
        QString asked, buttons;
        // A local timer, because in the "deleted" rows no box may come up, and an action left
        // waiting in WhenModal would reach into a later window. This one is stopped right after
        // the import.
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<TMsgForm *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            asked = box->Title + QLatin1Char('|') + MessageText(box);
            // The captions are appended and not assigned, so the later comparison with one OK and
            // one picture button would also fail if a second question had come up. A button drawn
            // without its caption is noted as "(picture)".
            for (TBmpButton *button : {box->OkButton, box->CancelButton})
                if (button->isVisible())
                    buttons += (button->DrawCaption ? button->Caption : QStringLiteral("(picture)")) + QLatin1Char(' ');
            Click(answer == QLatin1String("ok") ? box->OkButton : box->CancelButton);
        });
        answerer.start();
        form->ImportFiles({second});
        answerer.stop();

        // The new file takes over the name: still one record, no longer marked as removed, with
        // the second file's origin and bytes, and no car_2 beside it.
        if (answer == QLatin1String("deleted")) {
            QVERIFY2(asked.isEmpty(), qPrintable(asked));
            QCOMPARE(Lines(form->ObjectListBox), QStringList{"car"});
            QCOMPARE(magazine.Count(), 1);
            QVERIFY(!magazine.FindRecord(QStringLiteral("car"))->FRemoved);
            QCOMPARE(magazine.FindRecord(QStringLiteral("car"))->FOrigin, QFileInfo(second).absoluteFilePath());
            QVERIFY(bytes(QStringLiteral("car")) != firstBytes);
            QVERIFY(!QFile::exists(magazine.Folder() + QStringLiteral("car_2") + extension));
            return;
        }
        QVERIFY2(asked.startsWith(QStringLiteral("Confirm|")), qPrintable(asked));
        QVERIFY2(asked.contains(QLatin1Char('"') + QStringLiteral("car") + extension + QStringLiteral("\" already exists.")),
                 qPrintable(asked));
        QVERIFY2(asked.contains(QLatin1Char('"') + QStringLiteral("car_2") + extension + QLatin1Char('"')),
                 qPrintable(asked));
        QCOMPARE(buttons, QStringLiteral("OK (picture) "));
        const bool ok = answer == QLatin1String("ok");
        QCOMPARE(Lines(form->ObjectListBox), ok ? (QStringList{"car", "car_2"}) : QStringList{"car"});
        QCOMPARE(magazine.Count(), ok ? 2 : 1);
        QCOMPARE(QFile::exists(magazine.Folder() + QStringLiteral("car_2") + extension), ok);
        if (ok)
            QCOMPARE(magazine.FindRecord(QStringLiteral("car_2"))->FOrigin, QFileInfo(second).absoluteFilePath());
        QCOMPARE(bytes(QStringLiteral("car")), firstBytes);
        QCOMPARE(magazine.FindRecord(QStringLiteral("car"))->FOrigin, QFileInfo(first).absoluteFilePath());
    }

    // An import of several photos asks before reducing each: the progress
    // window comes up between the questions, never over one.
    void theProgressWindowStaysOffAQuestion()
    {
        // Each view has more than 256 colours, so each of the three brings up its own question
        // during the one import.
        QStringList files;
        for (int i = 1; i <= 3; ++i)
            files << Picture(QStringLiteral("view%1.png").arg(i), Photo(QSize(160, 100), false));
        TImageMagazineForm form;
        form.show();
        int questions = 0;
        bool progressOverQuestion = false, progressShown = false;
        QElapsedTimer asking;
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            // Looked up again on each tick, since the progress window may not exist yet, or no
            // longer.
            auto *progress = form.findChild<QProgressDialog *>(QStringLiteral("ImportProgress"));
            const bool progressVisible = progress && progress->isVisible();
            TMsgForm *box = nullptr;
            // All top-level windows are searched, not just the active modal one. A progress window
            // lying over the question could itself be the active one, and the question would then
            // go unnoticed in the very case this test is about.
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *shown = qobject_cast<TMsgForm *>(window); shown && shown->isVisible())
                    box = shown;
            if (!box) {
                progressShown = progressShown || progressVisible;
                return;
            }
            // Sampled on each tick while a question is up, so a progress window that shows at some
            // point during the wait is caught as well as one already there.
            progressOverQuestion = progressOverQuestion || progressVisible;
            if (!asking.isValid())
                asking.start();
            // Longer than the progress window waits before it shows.
            if (asking.elapsed() < 700)
                return;
            // The clock is reset so that the next question gets its full 700 ms again. It starts
            // on the first tick that sees a box, and with ticks every 10 ms the click comes after
            // about 70 of them.
            asking.invalidate();
            ++questions;
            Click(box->OkButton);
        });
        answerer.start();
        form.ImportFiles(files);
        answerer.stop();
        QCOMPARE(questions, 3);
        QVERIFY(!progressOverQuestion);
        QVERIFY(progressShown);
        QCOMPARE(Lines(form.ObjectListBox), (QStringList{"view1", "view2", "view3"}));
    }

    // The use count is set directly on the magazine, so no card is needed. "used" has count 1 and
    // "free" has 0. The test then goes through one line, two lines and a flipped pair, checking
    // the button, the reason in the info bar and what Delete really removes.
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
        // Both ways to delete are tried, the key and the button, since each has to respect the use
        // count and the dimmed look alone would not prove it.
        QTest::keyClick(form.ObjectListBox, Qt::Key_Delete);
        Click(form.DeleteButton);
        QCOMPARE(Lines(form.ObjectListBox), (QStringList{"free", "used"}));
        // The mouse over the dimmed button shows the reason again.
        form.InfoLabel->clear();
        // The second position is one pixel away from the first, so at least one of the two is a
        // real change of place even if the pointer already stood in the middle.
        QTest::mouseMove(form.DeleteButton, form.DeleteButton->rect().center());
        QTest::mouseMove(form.DeleteButton, form.DeleteButton->rect().center() + QPoint(1, 0));
        QCOMPARE(form.InfoLabel->text(), QStringLiteral("\"used\" is in use and cannot be deleted."));
        // A medium that can go: the reason leaves the info bar.
        ClickLine(form.ObjectListBox, QStringLiteral("free"));
        QVERIFY(!form.DeleteButton->Dimmed());
        QVERIFY2(!form.InfoLabel->text().contains(QStringLiteral("in use")), qPrintable(form.InfoLabel->text()));
        ClickLine(form.ObjectListBox, QStringLiteral("used"));

        // Both selected: Delete removes only what is not in use.
        ClickLine(form.ObjectListBox, QStringLiteral("free"), Qt::ControlModifier);
        // "used" was clicked first, yet "free" comes first: SelectedLines follows the order of the
        // list and not that of the clicks.
        QCOMPARE(form.SelectedLines(), (QStringList{"free", "used"}));
        QVERIFY(!form.DeleteButton->Dimmed());
        // With two lines selected there is no single medium to insert or to show, so Insert is
        // dimmed and the preview is empty. Delete stays available, because one of the two can go.
        QVERIFY(form.InsertButton->Dimmed());
        QVERIFY(form.PreviewFrames.isEmpty());
        Click(form.DeleteButton);
        QCOMPARE(Lines(form.ObjectListBox), QStringList{"used"});
        // Deleting marks the record and takes the line out of the list, while the record and the
        // file stay. RestoreItem below depends on that.
        QVERIFY(ImageMagazine().FindRecord(QStringLiteral("free"))->FRemoved);
        QVERIFY(QFile::exists(ImageMagazine().Folder() + QStringLiteral("free.bmp")));
        // Restorable until the folder is cleaned.
        form.RestoreItem(QStringLiteral("free"));
        QCOMPARE(Lines(form.ObjectListBox), (QStringList{"free", "used"}));

        // A picture whose flipped twin is in use cannot go either.
        ClickLine(form.ObjectListBox, QStringLiteral("free"));
        // Flip adds a second medium, "free_flip", tied to "free". Although "free" itself has a
        // count of 0, the use of its twin blocks it, with a reason of its own in the info bar.
        Click(form.FlipButton);
        QCOMPARE(Lines(form.ObjectListBox), (QStringList{"free", "free_flip", "used"}));
        ImageMagazine().ChangeTimesUsed(QStringLiteral("free_flip"), 1);
        ClickLine(form.ObjectListBox, QStringLiteral("free"));
        QVERIFY(form.DeleteButton->Dimmed());
        QCOMPARE(form.InfoLabel->text(),
                 QStringLiteral("\"free\" cannot be deleted: its flipped image \"free_flip\" is in use."));
        // Several lines, none of them free.
        ClickLine(form.ObjectListBox, QStringLiteral("used"), Qt::ControlModifier);
        // "free" is blocked through its twin and "used" through its own count. With nothing left
        // to delete the button is dimmed, and the text names no single medium.
        QVERIFY(form.DeleteButton->Dimmed());
        QCOMPARE(form.InfoLabel->text(), QStringLiteral("The selected media are in use and cannot be deleted."));
        Click(form.DeleteButton);
        QCOMPARE(Lines(form.ObjectListBox), (QStringList{"free", "free_flip", "used"}));
    }

    // The same rule in the sound window, through the Delete key: it leaves "bell" with count 1
    // alone and removes "horn" with count 0.
    void deleteIsDimmedForASoundInUse()
    {
        TSoundMagazineForm form;
        form.show();
        form.ImportFiles({WriteTestFile(FSource->path(), QStringLiteral("bell.wav"), PcmWav(1, 8000, 8, std::vector<int>(400, 90))),
                          WriteTestFile(FSource->path(), QStringLiteral("horn.wav"), PcmWav(1, 8000, 8, std::vector<int>(400, 170)))});
        SoundMagazine().ChangeTimesUsed(QStringLiteral("bell"), 1);
        ClickLine(form.ObjectListBox, QStringLiteral("bell"));
        QVERIFY(form.DeleteButton->Dimmed());
        QCOMPARE(form.InfoLabel->text(), QStringLiteral("\"bell\" is in use and cannot be deleted."));
        QTest::keyClick(form.ObjectListBox, Qt::Key_Delete);
        QCOMPARE(Lines(form.ObjectListBox), (QStringList{"bell", "horn"}));
        ClickLine(form.ObjectListBox, QStringLiteral("horn"));
        QTest::keyClick(form.ObjectListBox, Qt::Key_Delete);
        QCOMPARE(Lines(form.ObjectListBox), QStringList{"bell"});
        QVERIFY(SoundMagazine().FindRecord(QStringLiteral("horn"))->FRemoved);
    }

    // An import folder that is missing (the sample media of a fresh
    // installation) opens the dialog in the home folder, with no file name.
    void aMissingImportFolderOpensTheHomeFolder()
    {
        TImageMagazineForm form;
        form.show();
        // This folder is never created below FSource, so it is certain to be missing whatever is
        // installed on the machine.
        form.ImportDirectory = FSource->filePath(QStringLiteral("Sample Media/Images"));
        // The start value is not empty, so an empty name afterwards proves that the dialog came up
        // and its field was read.
        QString opened, fileName = QStringLiteral("(not shown)");
        WhenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            opened = dialog->directory().absolutePath();
            fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        }, &form);
        Click(form.ImportButton);
        QCOMPARE(opened, QDir::homePath());
        QCOMPARE(fileName, QString());
        QCOMPARE(Lines(form.ObjectListBox), QStringList());
    }

    void insertHandsThePickedName()
    {
        TImageMagazineForm form;
        form.ImportFiles({Picture(QStringLiteral("sun.png"), Sample(false)),
                          Picture(QStringLiteral("moon.png"), Sample(true))});
        form.SetKind(TImageMagazineForm::mkBackground);
        // SelectedName works both ways: on entry it names the line to select, here found although
        // the case differs ("SUN" for "sun"), and after Insert it holds the name that was picked.
        form.SelectedName = QStringLiteral("SUN");
        // Runs inside ShowMagazine, which blocks until the window closes. The click on Insert
        // therefore comes last, as it ends the call.
        WhenModal([&form](QWidget *) {
            QCOMPARE(form.SelectedLines(), QStringList{"sun"});
            QCOMPARE(form.windowTitle(), QStringLiteral("Background Magazine"));
            ClickLine(form.ObjectListBox, QStringLiteral("moon"));
            Click(form.InsertButton);
        });
        QCOMPARE(form.ShowMagazine(), int(TMagazineForm::mrInsert));
        QCOMPARE(form.SelectedName, QStringLiteral("moon"));
        QCOMPARE(form.SelectedNames, QStringList{"moon"});
        // The longest captions fit their buttons.
        for (TBmpButton *button : {form.LibraryButton, form.FlipButton})
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->Caption) <= button->width() - 8,
                     qPrintable(button->Caption));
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
        // Just walk1.png is chosen. The other two frames are found beside it by their numbers, and
        // the medium is called "walk", without the number. Three frames of 10 x 8 side by side
        // make the strip of 30 x 8 checked below.
        ChooseInDialog({frames.first()});
        Click(form.ImportButton);
        QCOMPARE(Lines(form.ObjectListBox), QStringList{"walk"});
        const auto *record = dynamic_cast<TAnimDB *>(AnimMagazine().FindRecord(QStringLiteral("walk")));
        QVERIFY(record);
        QCOMPARE(record->FFrames, 3);
        QCOMPARE(QImageReader(AnimMagazine().Folder() + QStringLiteral("walk.bmp"), "bmp").size(), QSize(30, 8));
        QCOMPARE(form.PreviewFrames.size(), 3);
        QVERIFY(form.InfoBox->toPlainText().contains(QStringLiteral("Frames: 3")));
        // The preview moves on by itself. The macro keeps the event loop running and polls, so the
        // test waits for the second frame for up to a second instead of relying on exact timing.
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
        // The fmt chunk declares format 2, which is not plain PCM, so this file has to be refused
        // while tune.wav in the same import goes through.
        const QString bad = WriteTestFile(FSource->path(), QStringLiteral("adpcm.wav"),
                                          WavFile({WavChunk("fmt ", WavFormatBody(2, 1, 8000, 4)),
                                                   WavChunk("data", QByteArray(100, '\0'))}));
        TSoundMagazineForm form;
        form.show();
        QString refused;
        // The last argument is needed because the open dialog is the first modal window to appear.
        // Without it this action would take the dialog, and the cast to TMsgForm would fail. The
        // dialog is left to the timer that ChooseInDialog sets up next.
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
        // Cleared so that the click is a change of selection, whatever the import left selected.
        // It is this change that plays the sound.
        form.ObjectListBox->clearSelection();
        ClickLine(form.ObjectListBox, QStringLiteral("tune"));
        QVERIFY(FPlayer.FCalls.contains(QStringLiteral("play ") + file));
        QVERIFY(form.SpeakerButton->isVisible());
        // 800 samples at 8000 a second last 0.1 seconds.
        QVERIFY(form.InfoBox->toPlainText().contains(QStringLiteral("Length: 0.1 sec")));

        FPlayer.FCalls.clear();
        // The button toggles: the first click starts the loop and turns the caption into "Stop",
        // the second stops it and restores "Play Loop". The last recorded call shows what reached
        // the player.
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
        // The loop box has to be ticked before Insert, since Insert closes the window and ends
        // ChooseSound. The name and the loop flag come back through the last two arguments.
        WhenModal([&form](QWidget *) {
            Click(form.InsertAsLoopBox);
            Click(form.InsertButton);
        });
        QVERIFY(ChooseSound(form, QStringLiteral("tune"), sound, loop));
        QCOMPARE(sound, QStringLiteral("tune"));
        QVERIFY(loop);
        // Closing the window also stops the player, so no sound runs on after the choice.
        QCOMPARE(FPlayer.FCalls.last(), QStringLiteral("stop"));
    }

    void transparentColourListGrowsAndPicks()
    {
        TTransColorForm form;
        TColor chosen = 0;
        // TColor holds blue, green and red from high to low: 0x001E140A is red 0x0A = 10, green
        // 0x14 = 20, blue 0x1E = 30. The colour passed to ChooseColor is not in the list yet, so
        // it is added after the default, which makes two entries.
        WhenModal([&form](QWidget *) {
            QCOMPARE(form.ColorList->count(), 2);
            QCOMPARE(form.ColorList->currentText(), QStringLiteral("10,20,30"));
            QCOMPARE(form.RedBox->text(), QStringLiteral("10"));
            QCOMPARE(form.BlueBox->text(), QStringLiteral("30"));
            form.RedBox->setFocus();
            form.RedBox->selectAll();
            // The field takes digits and drops the "x", leaving 7, and the plus key then counts up
            // to 8. Enter takes over the colour as 0x001E1408 but leaves the window open, so OK is
            // still needed.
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
        // The passed colour and the one entered with Enter were both added. The 7 on the way is
        // missing, because it was never confirmed.
        QCOMPARE(TransColorList().Entries(), (QStringList{"Default (0,255,0)", "10,20,30", "8,20,30"}));

        // 0x0000FF00 is green 255, the default, so the first entry is selected and nothing is
        // added. Moving down the list fills the boxes from the next entry. Cancel then makes
        // ChooseColor return false, and the list keeps its three entries.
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
        // The first modal window must already be the warning. If the colour window opened instead,
        // the cast would give null and the check would fail.
        WhenModal([&warned](QWidget *modal) {
            auto *box = qobject_cast<TMsgForm *>(modal);
            QVERIFY(box);
            warned = box->Title + QLatin1Char('|') + MessageText(box);
            Click(box->OkButton);
        });
        QVERIFY(!EditTransparentColor(form, true));
        QVERIFY2(warned.startsWith(QStringLiteral("Warning|")), qPrintable(warned));
        QVERIFY(warned.contains(TransColorLockedText()));
        // The setting still has the default green, so the refused call changed nothing.
        QCOMPARE(Settings().TransparentColor, TColor(0x0000FF00));
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The generated .moc file
// has to be included after the class, because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestEditorMagazines)
#include "test_editor_magazines.moc"
