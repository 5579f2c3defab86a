/*
 * Starts the application before making the forms, then refreshes both dialog pointers whenever the
 * forms are made again.
 */
#include "tests/dialogs/DialogsFixture.h"

DialogsFixture::DialogsFixture()
{
    startApplication();
    makeForms();
}

void DialogsFixture::makeForms()
{
    ProgramFixture::makeForms();
    setup = &forms->setup();
    info = &forms->info();
}
