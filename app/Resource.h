// Resource identifiers of the program.
#pragma once

#define IDD_SIMULATION_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_STATIC (-1)
#define IDC_FORCE_EDIT 1000
#define IDC_STAGE 1002
#define IDC_WIND_SLIDER 1003
