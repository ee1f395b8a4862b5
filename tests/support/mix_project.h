#pragma once

#include "processes/air_processes.h"

// A small project of the tests: two states and their mix at 95 kPa, which
// puts every kind of number into the state and process tables.
inline ProcessProject MixProject()
{
    ProcessProject project;
    project.pressure = {false, 95.0, 0};
    project.states = {{"A", StateKey::DryBulb, 30, StateKey::RelativeHumidity, 40},
                      {"B", StateKey::DryBulb, 20, StateKey::DewPoint, 10}};
    ProcessDefinition mix;
    mix.type = ProcessType::Mix;
    mix.name = "M";
    mix.inputs = {"A", "B"};
    mix.flowsM3h = {500, 1500};
    project.processes = {mix};
    return project;
}
