#pragma once

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// A progress dialog for work that would otherwise leave the window looking
// hung: shown at once, with steps when the work has them, or as a busy bar
// when it is one long call. Closes when it goes out of scope.
class WorkProgress {
public:
    // steps 0: a busy bar.
    WorkProgress(QWidget* parent, const QString& label, int steps = 0);
    // Work that the user may cancel: an "Abbrechen" button, and the dialog
    // shows at once or, unless told, only once the work takes longer than
    // about a second.
    struct Cancelable {
        bool showAtOnce = false;
    };
    WorkProgress(QWidget* parent, const QString& label, Cancelable cancelable);
    ~WorkProgress();
    void setSteps(int steps);
    void setDone(int done);
    bool canceled() const;

    // Pictures of at least this many pixels take long to open or to save.
    static qint64 largePicturePixels();
    static void setLargePicturePixels(qint64 pixels);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancelable = false;
};
