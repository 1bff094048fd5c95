/*
 * Constructs the device-information object; all its state and accessors are declared inline.
 */
#include "qidevice.h"

QIDevice::QIDevice(QObject *parent) : QObject(parent) {}
