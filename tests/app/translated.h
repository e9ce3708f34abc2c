#pragma once

#include "app/startup.h"

#include <QCoreApplication>
#include <QTranslator>

// The translations of a start installed as main installs them, and removed again.
class Translated {
public:
    explicit Translated(mensorix::Language language)
        : m_translators(mensorix::installTranslations(*qApp, language))
    {
    }
    ~Translated()
    {
        for (QTranslator* translator : m_translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    Translated(const Translated&) = delete;
    Translated& operator=(const Translated&) = delete;

private:
    QList<QTranslator*> m_translators;
};
