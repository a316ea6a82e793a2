// Copyright (c) Vistrel developers
#pragma once

class QWidget;

/// Makes every label below `root` (and `root` itself when it is one) show its text as plain
/// text, now and at every later setText. For windows whose labels show texts of the server or
/// of a document: in the automatic format a text that looks like markup is rendered, loading
/// images and files and offering links.
void showLabelsAsPlainText(QWidget *root);
