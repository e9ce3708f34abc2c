#pragma once

#include "app/tform1.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTabWidget>
#include <gtest/gtest.h>

// Every visible control of the settings page has the room its texts ask for,
// none covers another, and each status panel holds the longest text it shows
// (one per panel, in the window's language).
inline void expectSettingsAndStatusTextsFit(TForm1& form, const QStringList& longest)
{
    auto* settings = form.findChild<QWidget*>(QStringLiteral("TabSheet3"));
    ASSERT_NE(settings, nullptr);
    form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(settings);
    form.findChild<QSlider*>(QStringLiteral("linienstaerke"))->setValue(5);
    int checked = 0;
    for (QWidget* control : settings->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        const QSize needed = control->sizeHint().expandedTo(control->minimumSizeHint());
        EXPECT_LE(needed.width(), control->width());
        EXPECT_LE(needed.height(), control->height());
        ++checked;
    }
    EXPECT_GE(checked, 6);
    // Nor does one control cover another's caption.
    QList<QWidget*> placed;
    for (QWidget* control : settings->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisible())
            placed.append(control);
    for (int i = 0; i < placed.size(); ++i)
        for (int j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
                << placed[i]->objectName().toStdString() << " "
                << placed[j]->objectName().toStdString();

    ASSERT_EQ(longest.size(), 3);
    for (int panel = 0; panel < 3; ++panel) {
        auto* label = form.findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(panel));
        label->setText(longest[panel]);
        EXPECT_LE(label->sizeHint().width(), label->width()) << panel;
    }
}

// The visible labels, buttons and group boxes below the area show their
// captions whole: as wide as they ask to be, and a wrapped label as high.
inline void expectCaptionsFit(QWidget& area)
{
    int checked = 0;
    for (QWidget* control : area.findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        SCOPED_TRACE((area.objectName() + u' ' + control->objectName()).toStdString());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << label->text().toStdString();
            else
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            if (button->text().isEmpty())
                continue;
            // The style's least width aside: the caption and a margin each side.
            QString caption = button->text();
            caption.remove(u'&');
            EXPECT_LE(button->fontMetrics().horizontalAdvance(caption) + 8, button->width())
                << caption.toStdString();
        } else if (auto* box = qobject_cast<QAbstractButton*>(control)) {
            if (box->text().isEmpty())
                continue;
            EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()), group->width())
                << group->title().toStdString();
        } else {
            continue;
        }
        ++checked;
    }
    EXPECT_GE(checked, 1) << area.objectName().toStdString();
}
