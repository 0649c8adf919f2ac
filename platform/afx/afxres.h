// The framework's own resource, command and message numbers.
#pragma once

// Strings
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 0xF107

// Commands of the standard menus
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_HELP_INDEX 0xE142
#define ID_HELP_USING 0xE143
#define ID_CONTEXT_HELP 0xE144
#define ID_HELP 0xE145
#define ID_DEFAULT_HELP 0xE146

// The common file dialogs' help ids (their contexts are HID_BASE_RESOURCE plus these)
#define AFX_IDD_FILEOPEN 28676
#define AFX_IDD_FILESAVE 28677

// The pane that fills a frame's client area
#define AFX_IDW_PANE_FIRST 0xE900

// Private messages of the framework
#define WM_COMMANDHELP 0x0365

// Help contexts: a window's help id is added to the base of its kind
#define HID_BASE_COMMAND 0x00010000UL
#define HID_BASE_RESOURCE 0x00020000UL
