#pragma once
// The file list of the main window: the names in one directory that match a mask such as
// "b?????.*" (several masks separated by ';', matched without regard to case).
#include <QListWidget>
#include <QString>

namespace quorvane::gui {

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Directory() const { return directory_; }
    QString Mask() const { return mask_; }
    // Both re-read the directory.
    void SetDirectory(const QString& directory);
    void SetMask(const QString& mask);
    void Update();

    // Names of the selected files, in list order.
    QStringList SelectedFileNames() const;

signals:
    // The list was re-read (new directory or new mask).
    void Changed();

private:
    QString directory_;
    QString mask_ = QStringLiteral("b?????.*");
};

}  // namespace quorvane::gui
