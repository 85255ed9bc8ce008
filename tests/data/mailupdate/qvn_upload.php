<?php
// Upload script of the loopback mail-update test server: notes each request
// and the session cookie it came with, and keeps the file it was sent.
file_put_contents(__DIR__ . '/cookies.log', (isset($_COOKIE['qvn_lauf']) ? $_COOKIE['qvn_lauf'] : '-') . "\n", FILE_APPEND);
if (!isset($_COOKIE['qvn_lauf'])) setcookie('qvn_lauf', 'eins');
$file = isset($_FILES['datei']) ? $_FILES['datei'] : null;
$name = isset($_POST['filename']) ? $_POST['filename'] : '';
$parts = $file ? 1 : 0;
file_put_contents(__DIR__ . '/requests.log', "upload qv_id=" . $_POST['qv_id'] . " filename=$name parts=$parts\n", FILE_APPEND);
if ($file) move_uploaded_file($file['tmp_name'], __DIR__ . '/received-' . basename($file['name']));
echo strpos($name, 'fehler') !== false ? "ERR_UPLOAD\n" : "OK\n";
