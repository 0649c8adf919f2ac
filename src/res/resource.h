// Numbers of Kestrilon's resources, commands, controls and strings.
#pragma once

// Menu, accelerator table, application icon and window-title string.
#define IDR_MAINFRAME 2

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_ICONSET 101

// Icons (IDR_MAINFRAME is the application icon).
#define IDI_LOGO 101

// Controls of the icon selection dialog (IDD_ICONSET).
#define IDC_FILE 100
#define IDC_ICONS 101
#define IDC_BROWSE 102

// Commands of the menu and the accelerators.
#define ID_ICON_SETTINGS 0x8000
#define ID_ICON_DEFAULT 0x8001
#define ID_OPTION_HIDE 0x8002

// Strings.
#define IDS_BROWSE_TITLE 128
#define IDS_BROWSE_DEFEXT 129
#define IDS_BROWSE_FILTER 130
#define IDS_RESTORE_DEFAULT 0x0400
#define IDS_NO_PROGMAN 0x0800
#define IDS_FILE_NOT_FOUND 0x0801
#define IDS_NO_ICON 0x0802

// Numbers of the framework and the platform that the resources use. They are the
// framework's own; defined here only when its headers are not included first.
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 0xE140
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_HELP_INDEX
#define ID_HELP_INDEX 0xE142
#endif
#ifndef ID_HELP_USING
#define ID_HELP_USING 0xE143
#endif
#ifndef ID_CONTEXT_HELP
#define ID_CONTEXT_HELP 0xE144
#endif
#ifndef ID_HELP
#define ID_HELP 0xE145
#endif
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif
#ifndef AFX_IDP_FAILED_TO_LAUNCH_HELP
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 0xF107
#endif
#ifndef AFX_IDW_PANE_FIRST
#define AFX_IDW_PANE_FIRST 0xE900
#endif
#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif
