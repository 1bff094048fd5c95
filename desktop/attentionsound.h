#pragma once

#include <QObject>
#include <memory>

class QSoundEffect;

// The short sound of an offer or a message that needs the driver.
class AttentionSound : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // volume: linear, 0.0 to 1.0.
    virtual void play(qreal volume) = 0;

    // The offer sound that the build makes (desktop/sounds), played with Qt Multimedia.
    static std::unique_ptr<AttentionSound> offerSound();
};

class OfferSound final : public AttentionSound
{
    Q_OBJECT
public:
    explicit OfferSound(QObject *parent = nullptr);
    void play(qreal volume) override;

private:
    QSoundEffect *m_effect;
};
