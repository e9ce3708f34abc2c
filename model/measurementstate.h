#pragma once

#include "model/measurementid.h"

#include <QList>
#include <QString>
#include <array>

namespace mensorix {

// A measurement's identity, name and class as a state keeps them.
struct MeasurementIdentity {
    // The index of its kind row in MeasurementState::rows.
    qsizetype row = 0;
    // 0 in a state read from a file: the table gives the ids then.
    MeasurementId id = 0;
    QString name;
    // Empty is the default class.
    QString className;
};

// What a piece of measuring work consists of apart from the image: every table
// row below the header and the calibration state the captions show. Undo, the
// measurement files and the recovery after a crash keep and restore exactly this.
struct MeasurementState {
    // Rows 1 (the reference) to the last (the open row), seven cells each.
    QList<std::array<QString, 7>> rows;
    // Of the groups' kind rows, in the order of the rows; groups without an
    // entry have no name and the default class.
    QList<MeasurementIdentity> identities;
    int referenceWidth = 0;
    // The unit of the real lengths, at most five characters, and the unit as
    // the scale-bar caption shows it.
    QString unit;
    QString shownUnit;
    QString column6Header;
    // The text of the scale-bar length field.
    QString scaleBarText;

    // The entries of kind rows that carry a name or a class: what a file
    // keeps and what equality compares.
    QList<MeasurementIdentity> namedIdentities() const;

    // Ids are no content: equal texts, names and classes are equal states.
    bool operator==(const MeasurementState& other) const;
};

} // namespace mensorix
