// SPDX-License-Identifier: GPL-3.0-or-later
// Help > Help opens the manual compiled into the program at its welcome topic, and every link and
// picture of the manual leads to something the program holds.
#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "app/GuiSession.h"
#include "help/HelpWindow.h"
#include "options/SettingsPaths.h"

using quorvane::gui::GuiSession;
using quorvane::gui::HelpWindow;

namespace {

// Returns the whole resource as UTF-8 text, or an empty string when it cannot be opened, so a
// missing page shows up as empty html in everyLinkAndPictureResolves rather than as an error here.
QString Read(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Collects every .html file under the :/manual resource tree, subdirectories included, as full
// ":/manual/..." paths; the sort keeps the order of failures the same from run to run.
QStringList ManualPages() {
    QStringList pages;
    QDirIterator it(":/manual", {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) pages << it.next();
    pages.sort();
    return pages;
}

// The attribute values of name (href, src, id) in html.
QStringList Attributes(const QString& html, const QString& name) {
    QStringList values;
    // Only double-quoted values are caught, so single-quoted or unquoted attributes go unseen;
    // name goes into the pattern unescaped and must be a plain word. For example, <a
    // href="a.html#x"> with name "href" yields "a.html#x".
    const QRegularExpression pattern("\\b" + name + "=\"([^\"]*)\"");
    for (auto match = pattern.globalMatch(html); match.hasNext();) values << match.next().captured(1);
    return values;
}

// True when at least one png sits directly in :/manual/screenshots (subdirectories are not
// searched); two cases below relax or skip their checks when it is false.
bool HasScreenshots() {
    QDirIterator it(":/manual/screenshots", {"*.png"}, QDir::Files);
    return it.hasNext();
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The settings file is pointed into scratch_ only when the environment does not already name
    // one; scratch_ lives as long as the test object, so the path stays valid for every case.
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("QUORVANE_SETTINGS"))
            qputenv("QUORVANE_SETTINGS", (scratch_.path() + "/Quorvane.ini").toUtf8());
    }

    void helpOpensTheWelcomeTopic() {
        GuiSession session(quorvane::ResolveSettingsPath(""));
        // Triggering the menu action is what creates and shows the window; its pointer is then
        // read back from MainWindow().Help.
        session.MainWindow().Help1->trigger();
        HelpWindow* help = session.MainWindow().Help;
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QCOMPARE(help->Page()->source(), HelpWindow::WelcomeTopic());
        QVERIFY(help->Page()->toPlainText().contains("Welcome to Quorvane"));
        // Within the screen's free area (the offscreen screen is smaller than the help's own size).
        const QRect free = help->screen()->availableGeometry();
        // On failure the message prints the window's size and position, e.g. "900x600 at 0,0".
        QVERIFY2(free.contains(help->geometry()), qPrintable(QString("%1x%2 at %3,%4")
                                                                 .arg(help->width()).arg(help->height())
                                                                 .arg(help->x()).arg(help->y())));

        // A link leads to its page; Contents comes back.
        help->Page()->setSource(QUrl("manual/troubleshooting.html"));
        // The relative URL resolves against the topic currently shown, and the check relies on
        // text that only the troubleshooting page contains; the title is expected to carry that
        // topic's name.
        QVERIFY(help->Page()->toPlainText().contains("bfilelog.txt"));
        QCOMPARE(help->windowTitle(), QString("Troubleshooting - Quorvane help"));
        // Focus goes to the HelpContents button before its click slot is invoked by name through
        // the meta-object; the compare that follows is what shows the click returned to the
        // welcome topic.
        help->findChild<QWidget*>("HelpContents")->setFocus();
        QMetaObject::invokeMethod(help->findChild<QObject*>("HelpContents"), "click");
        QCOMPARE(help->Page()->source(), HelpWindow::WelcomeTopic());

        // F1 again brings the same window back at the welcome topic.
        session.MainWindow().Help1->trigger();
        // The second trigger must reuse the window already made rather than build a new one, which
        // the pointer compare proves.
        QCOMPARE(session.MainWindow().Help, help);
    }

    void contentsListsEverySection() {
        // Each other page must appear as an href equal to its path below ":/manual/", e.g.
        // ":/manual/manual/quick-start.html" must be linked as "manual/quick-start.html"; a link
        // written with "./" or a fragment does not count.
        const QStringList linked = Attributes(Read(":/manual/manual.html"), "href");
        for (const QString& page : ManualPages()) {
            if (page == ":/manual/manual.html") continue;
            const QString relative = page.mid(QString(":/manual/").size());
            QVERIFY2(linked.contains(relative), qPrintable(relative + " is not in the contents"));
        }
    }

    void everyLinkAndPictureResolves() {
        const bool screenshots = HasScreenshots();
        for (const QString& page : ManualPages()) {
            const QString html = Read(page);
            QVERIFY2(!html.isEmpty(), qPrintable(page));
            // Using the page's own qrc URL as base resolves relative links as a browser would:
            // "../screenshots/a.png" from qrc:/manual/manual/quick-start.html gives path
            // /manual/screenshots/a.png, checked as ":/manual/screenshots/a.png".
            const QUrl base("qrc" + page);
            for (const QString& href : Attributes(html, "href")) {
                // Only web and mail links are skipped; every other href must name a file in the
                // resources.
                if (href.startsWith("http:") || href.startsWith("https:") || href.startsWith("mailto:")) continue;
                const QUrl target = base.resolved(QUrl(href));
                const QString file = ":" + target.path();
                QVERIFY2(QFile::exists(file), qPrintable(page + ": " + href));
                // A fragment must match an id attribute in the target file; name anchors are not
                // looked for.
                if (target.hasFragment())
                    QVERIFY2(Attributes(Read(file), "id").contains(target.fragment()),
                             qPrintable(page + ": no anchor " + href));
            }
            for (const QString& src : Attributes(html, "src")) {
                const QString file = ":" + base.resolved(QUrl(src)).path();
                // Pictures under screenshots/ are only warned about while none have been made;
                // every other picture must load.
                if (!screenshots && src.contains("screenshots/")) {
                    qWarning("%s: %s (screenshots not made yet)", qPrintable(page), qPrintable(src));
                    continue;
                }
                // A null image means the resource is missing or could not be decoded.
                QVERIFY2(!QImage(file).isNull(), qPrintable(page + ": " + src));
            }
        }
    }

    void picturesShowInTheHelpWindow() {
        if (!HasScreenshots()) QSKIP("docs/screenshots/ has no pictures yet");
        HelpWindow help;
        // The absolute qrc URL of the quick-start page is shown, so relative picture names resolve
        // from its directory.
        help.ShowTopic(QUrl("qrc:/manual/manual/quick-start.html"));
        const QVariant picture =
            help.Page()->document()->resource(QTextDocument::ImageResource, QUrl("../screenshots/table.png"));
        QVERIFY(picture.isValid());
    }

private:
    // Holds the settings file for runs without one named; it is removed when the test object is
    // destroyed.
    QTemporaryDir scratch_;
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
