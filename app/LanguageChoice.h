#pragma once

// The language of the texts shown to the player: French, the language the
// texts are written in, or English (translations/coinche_en.ts). Chosen, in
// this order, by the environment variable COINCHE_LANGUAGE ("fr" or "en"),
// the setting Display/language the settings screen stores, and the system's
// preferred languages; French when none of them names a language we have.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class LanguageChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The language shown: "fr" or "en".
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    // The stored choice: "" (the system's language), "fr" or "en".
    Q_PROPERTY(QString preference READ preference NOTIFY languageChanged)

public:
    explicit LanguageChoice(QObject *parent = nullptr);

    static constexpr const char *EnvironmentVariable = "COINCHE_LANGUAGE";
    static constexpr const char *SettingsKey = "Display/language";

    // The language for a pinned value (the environment), a stored choice
    // and the system's preferred languages (QLocale::uiLanguages order):
    // the first of them that names French or English.
    static QString resolve(const QString &pinned, const QString &stored, const QStringList &systemLanguages);

    // Reads the three sources and loads the translation of the result into
    // the application (none for French). Called again, it does the same.
    static void installForApplication();

    QString language() const;
    QString preference() const;

    // Stores `preference` ("", "fr" or "en"; anything else is refused),
    // loads its language and has the views' texts redrawn.
    Q_INVOKABLE bool choose(const QString &preference);

signals:
    void languageChanged();

private:
    static void load(const QString &language);
};
