<?php
// Delete script of the loopback mail-update test server.
file_put_contents(__DIR__ . '/requests.log', "delete qv_id=" . $_POST['qv_id'] . " datei=" . $_POST['datei'] . "\n", FILE_APPEND);
echo "OK\n";
