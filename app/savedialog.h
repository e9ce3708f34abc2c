#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QFileDialog;
class QLabel;
class QWidget;

// The one save dialog of the window, for every kind of file it writes. Each
// kind starts in the folder it was last saved in, else in the image's folder;
// a typed name gets the chosen type's extension, so that the dialog's own
// question before replacing a file names the file that will be written.
class SaveDialog {
public:
    enum class Purpose {
        MeasuredImage,
        LengthExport,
        QuotientReport,
        Csv,
        Measurements,
        RoiSet,
        GeoJson,
        Profile
    };

    explicit SaveDialog(QFileDialog* dialog);
    ~SaveDialog();
    SaveDialog(const SaveDialog&) = delete;
    SaveDialog& operator=(const SaveDialog&) = delete;

    struct Choice {
        QString path; // empty when cancelled
        int filter = 0;
        int size = 0; // the index of the offered size
    };
    // sizes: the picture sizes to offer, with the one to start from; none
    // offers no choice.
    Choice ask(Purpose purpose, const QStringList& filters, int filterIndex, const QString& name,
        const QString& imageFolder, const QStringList& sizes = {}, int size = 0);

    // The dialog checked the name it gave; a file that gets another extension
    // afterwards is asked about here. True when it may be written.
    static bool mayReplace(QWidget* parent, const QString& chosen, const QString& written);

private:
    void placeSizeChoice();

    QFileDialog* m_dialog;
    QLabel* m_sizeLabel = nullptr;
    QComboBox* m_sizes = nullptr;
    QHash<Purpose, QString> m_folders;
    QMetaObject::Connection m_followsFilter;
};
