// The program's resources (cursors, icon) are compiled into this library by
// qt_add_resources; a static library needs one source file of its own.
