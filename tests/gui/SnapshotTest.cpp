// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane --snapshot as a station's cron job runs it: offscreen, over the sample days, pictures
// of the pages and the results table; the table equals quorvane-cli's cell for cell; pictures that
// cannot be written. Files that fail are named with their reason on standard error and in
// messages.txt.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

#include <csignal>

namespace {

struct Result {
    int status = -1;
    QString output;
    QString errors;
};

Result Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QStringList Lines(const QString& text) {
    return text.split('\n', Qt::SkipEmptyParts);
}

// True when the picture holds more than one colour.
bool HasContent(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

class SnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void samplesGiveTheCommandLineTableAndPicturesOfThePages() {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString settings = work.filePath("Quorvane.ini");
        const QString snapshot = work.filePath("snapshot");

        const Result window = Run(QUORVANE_GUI_PATH, {"--settings", settings, "--snapshot", snapshot, QUORVANE_SAMPLES_DIR});
        QCOMPARE(window.status, 0);
        const Result cli = Run(QUORVANE_CLI_PATH, {"--settings", settings, "process", "--quiet", QUORVANE_SAMPLES_DIR});
        QCOMPARE(cli.status, 0);

        QFile table(snapshot + "/table.txt");
        QVERIFY(table.open(QIODevice::ReadOnly));
        const QStringList rows = Lines(QString::fromUtf8(table.readAll()));
        const QStringList expected = Lines(cli.output);
        QCOMPARE(rows.size(), 5);  // heading and four files
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r) QCOMPARE(rows[r].split('\t'), expected[r].split('\t'));

        for (const char* page : {"table", "graph", "messages"}) {
            const QImage picture(snapshot + "/" + page + ".png");
            QVERIFY2(HasContent(picture), page);
        }
        // Pages whose tabs are hidden have no picture.
        QVERIFY(!QFile::exists(snapshot + "/ndf.png"));
        QVERIFY(!QFile::exists(snapshot + "/langley.png"));
        QVERIFY(!QFile::exists(snapshot + "/calibration.png"));
        QVERIFY(!QFile::exists(snapshot + "/sltc.png"));  // the sl_tc option is off
    }

    void failedFilesAndBadOptionsSetTheExitStatus() {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString settings = work.filePath("Quorvane.ini");
        const QString snapshot = work.filePath("snapshot");
        const QString sample = QString(QUORVANE_SAMPLES_DIR) + "/b17224.301";

        const QStringList common = {"--settings", settings, "--set", "SaveOnExit=1", "--snapshot", snapshot, sample};
        QCOMPARE(Run(QUORVANE_GUI_PATH, common + QStringList{work.filePath("b17624.301")}).status, 1);
        QCOMPARE(Run(QUORVANE_GUI_PATH, common).status, 0);
        QFile table(snapshot + "/table.txt");
        QVERIFY(table.open(QIODevice::ReadOnly));
        QCOMPARE(Lines(QString::fromUtf8(table.readAll())).size(), 2);  // each snapshot starts a new table file
        QVERIFY(!QFile::exists(settings));                              // and saves no options

        QCOMPARE(Run(QUORVANE_GUI_PATH, {"--settings", settings, "--set", "MaxStd=lots", "--snapshot", snapshot}).status, 2);
        QCOMPARE(Run(QUORVANE_GUI_PATH, {"--settings", settings, "--no-such-flag"}).status, 2);
    }

    // Files of the window may not grow beyond 8 KiB, as on a disk that fills up: the pictures fail,
    // each named with the reason, and the earlier picture stays whole.
    void picturesThatCannotBeWrittenAreNamedAndTheEarlierOnesStay() {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString snapshot = work.filePath("snapshot");
        QVERIFY(QDir().mkpath(snapshot));
        QFile earlier(snapshot + "/graph.png");
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier picture");
        earlier.close();

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 8192;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QUORVANE_GUI_PATH, {"--settings", work.filePath("Quorvane.ini"), "--snapshot", snapshot,
                                          QString(QUORVANE_SAMPLES_DIR) + "/b17224.301"});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(errors.contains("quorvane: cannot write " + snapshot + "/graph.png: File too large"), qPrintable(errors));

        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("an earlier picture"));
        QVERIFY(QFile::exists(snapshot + "/table.txt"));  // small enough
        const QStringList left = QDir(snapshot).entryList(QDir::Files);
        for (const QString& name : left) QVERIFY2(name.count('.') == 1, qPrintable("a temporary file is left: " + name));
    }

    // A directory as transfers leave it: a good day, a text file, an empty file and random bytes
    // named like B-files, and a day cut off in its middle.
    void badFilesAreNamedWithTheirReasonsInMessagesTxtAndOnStandardError() {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString data = work.filePath("data");
        QVERIFY(QDir().mkpath(data));
        const QString sample = QString(QUORVANE_SAMPLES_DIR) + "/b17224.301";
        QVERIFY(QFile::copy(sample, data + "/b17224.301"));
        QFile whole(sample);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray day = whole.readAll();
        QByteArray random(5000, '\0');
        for (int i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 251);
        const struct {
            const char* name;
            QByteArray bytes;
        } bad[] = {{"b17324.301", "Notes of the day: the lamp was changed.\n"},
                   {"b17424.301", ""},
                   {"b17524.301", random}};
        for (const auto& file : bad) {
            QFile out(data + "/" + file.name);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.bytes);
        }
        QFile cut(data + "/b17624.301");
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(day.left(day.size() / 3));
        cut.close();

        const QString snapshot = work.filePath("snapshot");
        const Result result = Run(QUORVANE_GUI_PATH, {"--settings", work.filePath("Quorvane.ini"), "--snapshot", snapshot, data});
        QCOMPARE(result.status, 1);

        QFile messages(snapshot + "/messages.txt");
        QVERIFY(messages.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(messages.readAll());
        const QString noContent = "B-file not processed: no day header and no record of a B-file in it";
        // The three files without B-file content are one cause: one line naming each.
        QVERIFY2(text.contains("error b17324.301, b17424.301, b17524.301 (3 files): " + noContent + "\n"), qPrintable(text));
        for (const auto& file : bad) {
            QVERIFY2(result.errors.contains(QString("quorvane: error: ") + data + "/" + file.name + ": " + noContent),
                     qPrintable(result.errors));
        }
        QVERIFY2(!text.contains("b17224.301"), qPrintable(text));
        QVERIFY2(result.errors.contains("3 files failed"), qPrintable(result.errors));
        QVERIFY(HasContent(QImage(snapshot + "/messages.png")));

        // Every selected file has its row; those that failed say so with the reason.
        QFile table(snapshot + "/table.txt");
        QVERIFY(table.open(QIODevice::ReadOnly));
        const QStringList rows = Lines(QString::fromUtf8(table.readAll()));
        QCOMPARE(rows.size(), 1 + 5);
        for (int row = 1; row < rows.size(); ++row) {
            const QStringList cells = rows[row].split('\t');
            const bool failed = cells[0] != "b17224.301" && cells[0] != "b17624.301";
            QCOMPARE(cells[1], failed ? QString("failed: no day header and no record of a B-file in it") : cells[1]);
        }
    }
};

QTEST_MAIN(SnapshotTest)
#include "SnapshotTest.moc"
