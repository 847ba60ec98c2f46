/*
 * Passes the views' orientation requests to Android's activity; on other systems each request only
 * leaves a debug line. The methods keep no state of their own, and on Android they share one JNI
 * helper.
 */
#include "OrientationHelper.h"

#include <QDebug>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(orientationLog, "coinche.orientation")

#if defined(Q_OS_ANDROID)
#include <QJniObject>
#include <QCoreApplication>

namespace {
// Values of android.content.pm.ActivityInfo.SCREEN_ORIENTATION_*.
constexpr int SensorLandscape = 6;
// Follows the sensor through all four orientations, whereas the other two values allow both ways
// up of one axis.
constexpr int FullSensor = 10;
constexpr int SensorPortrait = 7;

void requestOrientation(int orientation)
{
    QJniObject activity = QNativeInterface::QAndroidApplication::context();
    // Without a valid context object the request is dropped silently.
    if (activity.isValid())
        activity.callMethod<void>("setRequestedOrientation", "(I)V", orientation);
}
} // namespace

void OrientationHelper::setLandscape() { requestOrientation(SensorLandscape); }
void OrientationHelper::setAllOrientations() { requestOrientation(FullSensor); }
void OrientationHelper::setPortrait() { requestOrientation(SensorPortrait); }

#else

void OrientationHelper::setLandscape()
{
    qCDebug(orientationLog) << "OrientationHelper: setLandscape() ignoré (non-mobile)";
}

void OrientationHelper::setAllOrientations()
{
    qCDebug(orientationLog) << "OrientationHelper: setAllOrientations() ignoré (non-mobile)";
}

void OrientationHelper::setPortrait()
{
    qCDebug(orientationLog) << "OrientationHelper: setPortrait() ignoré (non-mobile)";
}

#endif
