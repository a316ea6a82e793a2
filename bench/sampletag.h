// Copyright (c) Vistrel developers
#pragma once
#include "records/configtag.h"

#include <QString>

#include <string>

/// Tag `number` of sample station `station`, as the station benchmarks fill their stations: a
/// measured value of 0 to 4095 shown as 0 to 12.5. The record number is the caller's.
inline ConfigTag sampleTag(int station, int number)
{
    ConfigTag tag;
    tag.setItem("P" + std::to_string(number % 10));
    tag.setSubItem("VALUE" + std::to_string(number));
    tag.setRtuName("RTU" + std::to_string(station));
    tag.setDescription(QStringLiteral("Measured value %1").arg(number));
    tag.setRtuMax(4095);
    tag.setHmiMax(12.5);
    return tag;
}
